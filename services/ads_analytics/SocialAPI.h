#pragma once

#include <string>

#include "services/ads_analytics/AnalyticsBase.h"

namespace Tarv {

// The facade's back end over the social-network kit, the static under AnalyticsSocial (604),
// made from its template by the main scene's instantiator. When made, and on each resume from a
// pause, it starts the kit (application id, client token, locale "en_US") and reports the app
// as activated once the start completes; once the kit is started a start only reports the
// activation. Consent is never assumed: nothing starts before SetUserConsent(true); with consent
// false the kit stays off. Its analytics operations do nothing: the ad-revenue report of the
// analytics pipeline reaches the kit once IsStarted(). Main thread only.
class SocialAPI : public AnalyticsBase {
public:
    static constexpr const char* kTemplatePath = "SystemInstantiator/SocialAPI";

    static void RegisterTemplate();
    // The consent receiver, from the privacy manager; posted to the main thread when called elsewhere.
    static void SetUserConsent(bool isConsentAvailable);
    // Consent was given and the kit's start has completed.
    static bool IsStarted();
    // Consent was refused.
    static bool IsConsentRefused();

    SocialAPI() = default;
    // The copy takes the settings, not the state.
    SocialAPI(const SocialAPI& other);

    // 15 decimal digits.
    std::string appId;
    // 32 lower-case hexadecimal digits.
    std::string clientToken;
    // A start of the kit is in progress.
    bool tryToInit = false;

    Tarv::StaticType StaticType() const override;

protected:
    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

private:
    static void ApplyConsent(bool isConsentAvailable);
    void Start();
};

}  // namespace Tarv
