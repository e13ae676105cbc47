#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "kits/consent/ConsentInformation.h"
#include "services/ads_analytics/NetworkStatusProvider.h"

namespace Engine {
class Component;
}

namespace Modules::Advertising {

class UserConsentSettings;
class UserConsentLocalization;

// The publisher's consent manager: on the first start its consent window waits for Accept (the
// stored answer "cons" = 1), then the consent platform's flow runs when it is enabled, due and
// reachable; the settings screen can show the window again and open the platform's privacy
// options. Each platform step that does not answer within kPlatformTimeoutSeconds counts as an
// error. Its flows are routines on a kept object of its own. Created on first use through
// Instance, which throws InvalidOperationException without its settings asset; an engine reset
// forgets it. Main thread only.
class UserConsentManager {
public:
    static constexpr const char* kConsentKey = "cons";
    static constexpr int kVersionMajor = 4;
    static constexpr int kVersionMinor = 0;
    static constexpr int kVersionCandidate = 14;
    static constexpr bool kIsRelease = false;
    static constexpr float kPlatformTimeoutSeconds = 10.0f;

    static UserConsentManager& Instance();
    // Forgets the instance (tests).
    static void ResetInstance();

    UserConsentManager(std::shared_ptr<const UserConsentSettings> settings,
                       std::shared_ptr<UserConsentLocalization> localization);
    ~UserConsentManager();

    // The start flow; `onConfirmed` runs once when it is done.
    void HandleGdpr(std::function<void()> onConfirmed);
    void ShowGdprFromSettings();
    void ShowCMPFromSettings();
    bool NeedShowCMPButton() const;
    void ShowGdprWithoutConsentWithLanguage(const std::string& languageIso);
    void RemoveGDPRConsent();
    void SetConsent();
    bool IsCMPEnabled() const;
    bool NeedShowCmp() const;
    bool CMPStatusIsRequired() const;
    bool HasUserConsent() const { return hasUserConsent_; }
    bool CmpHadError() const { return cmpHadError_; }
    // The open consent window's object, if any.
    Engine::Ref<Engine::GameObject> Window() const { return window_; }

private:
    Engine::Routine HandleGdprRoutine(std::function<void()> onConfirmed);
    Engine::Routine CMP();
    Engine::Routine PrivacyOptions();
    // False when the window cannot be made (logged); nobody can answer it then.
    bool ShowGdprScreen(std::function<void()> onConfirmed, bool ignoreConsent);
    Engine::Component& Runner();
    void PlatformError(const Kits::Consent::FormError& error);

    std::unique_ptr<NetworkStatusProvider> networkStatusProvider_;
    bool hasUserConsent_ = false;
    bool noAnsweredBefore_ = false;
    bool cmpHadError_ = false;
    std::shared_ptr<const UserConsentSettings> userConsentSettings_;
    std::shared_ptr<UserConsentLocalization> userConsentLocalization_;
    Engine::Ref<Engine::Component> runner_;
    Engine::Ref<Engine::GameObject> window_;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);  // told to the window's accept action
};

}  // namespace Modules::Advertising
