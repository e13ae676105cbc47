#pragma once

#include <string>

#include "framework/core/contracts/ObjectMap.h"
#include "services/ads_analytics/AnalyticsBase.h"

namespace Tarv {

// The facade's back end over the app-analytics kit, the static under AnalyticsAppEvents (603),
// made from its template by the main scene's instantiator. One per process: a second one made
// later (a reload of the main scene) destroys itself at once, without registering, so the live
// one stays registered and the kit is not activated again.
//
// Consent is never assumed: the kit is activated (with the settings below) only once
// SetUserConsent(true) has arrived; events sent before a value arrives wait in memory, in order,
// and leave on consent. With consent false the kit stays off and its events are dropped.
// While activated and enabled with ExceptionsReporting, every exception line of the engine's log
// goes to the kit. The session is resumed when the back end starts and follows the
// application's pause and resume, each only on a change. Main thread only (the log stream may
// report from any thread; it only reads an atomic and calls the thread-safe kit).
class AppEventsAPI : public AnalyticsBase {
public:
    static constexpr const char* kTemplatePath = "SystemInstantiator/AppEventsAPI";

    static void RegisterTemplate();
    // The consent receiver: the player's answer, from the privacy manager. Posted to the main
    // thread when called elsewhere.
    static void SetUserConsent(bool isConsentAvailable);
    // A back end of this class was made in this process (s_isInitialized).
    static bool IsInitialized();

    AppEventsAPI() = default;
    // The copy takes the settings, not the state.
    AppEventsAPI(const AppEventsAPI& other);

    std::string ApiKey;
    bool ExceptionsReporting = true;
    unsigned SessionTimeoutSec = 10;
    bool LocationTracking = false;
    bool Logs = false;
    bool HandleFirstActivationAsUpdate = false;
    bool StatisticsSending = true;
    bool RevenueAutoTrackingEnabled = false;

    Tarv::StaticType StaticType() const override;
    void SendEvent(const std::string& eventName, const Modules::General::Abstraction::ObjectMap& data) override;
    void SendBuffer() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static void ApplyConsent(bool isConsentAvailable);
    // Activates the kit for this live back end once consent is given, then sends what waited.
    void ActivateWhenAllowed();

    bool duplicate_ = false;
    bool started_ = false;
    bool _actualPauseStatus = false;
};

}  // namespace Tarv
