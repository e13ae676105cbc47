/*
 * Starts the attribution kit at most once between resets, and only with consent, then passes
 * events to it. Initialize starts it when the answer is already true and parks the key and app id
 * when there is no answer yet; OnConsent later takes up what was parked. Ad revenue is started
 * only by the call that really started the kit, and after it.
 */
#include "services/ads_analytics/AttributionAnalyticsServiceImplementor.h"

#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Ref.h"
#include "kits/attribution/AdRevenue.h"
#include "kits/attribution/Attribution.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/AttributionConsent.h"
#include "services/ads_analytics/AttributionMarker.h"

namespace Modules::Attribution {
namespace {

using General::ServicesInitialization::InitializationStatus;

// Holds copies of both values, so a parked start does not need the back end or its settings to
// live on.
struct KitStart {
    std::string devKey;
    std::string appId;
};

// Main thread, process-wide.
std::optional<KitStart> s_waitingStart;
bool s_kitStarted = false;

// After a reset a parked start is forgotten and the kit may be set up again.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] {
        s_waitingStart.reset();
        s_kitStarted = false;
    });
    return true;
}();

Kits::Attribution::AttributionReceiver MarkerReceiver() {
    Engine::Ref<AttributionMarker> marker(AttributionMarker::Instance());
    Kits::Attribution::AttributionReceiver receiver;
    // The kit may call back from any thread; the marker is reached on the main thread.
    auto forward = [marker](void (AttributionMarker::*callback)(const std::string&)) {
        // The data is captured by value because the kit's string may be gone when the main thread
        // runs the inner call. The marker is tested there, not here, as it may be destroyed in
        // between.
        return [marker, callback](const std::string& data) {
            System::RunOnMainThread([marker, callback, data] {
                if (marker) (marker.Get()->*callback)(data);
            });
        };
    };
    receiver.onConversionDataSuccess = forward(&AttributionMarker::onConversionDataSuccess);
    receiver.onConversionDataFail = forward(&AttributionMarker::onConversionDataFail);
    receiver.onAppOpenAttribution = forward(&AttributionMarker::onAppOpenAttribution);
    receiver.onAppOpenAttributionFailure = forward(&AttributionMarker::onAppOpenAttributionFailure);
    return receiver;
}

// Sets the kit up and starts it, once per process; answers whether it did now.
bool StartKit(const KitStart& start) {
    if (s_kitStarted) return false;
    // Set before the kit is called, so a call that comes back here during the setup cannot start
    // it twice.
    s_kitStarted = true;
    // The receiver goes in with InitSdk, ahead of StartSdk, so the started kit has its callbacks
    // from the first answer on.
    Kits::Attribution::Attribution::InitSdk(start.devKey, start.appId, MarkerReceiver());
    Kits::Attribution::Attribution::StartSdk();
    return true;
}

}  // namespace

AttributionAnalyticsServiceImplementor::AttributionAnalyticsServiceImplementor(
    std::shared_ptr<QxAttributionSettings> settings)
    : attributionSettings(std::move(settings)) {
    (void)resetHooked;
}

AttributionAnalyticsServiceImplementor::~AttributionAnalyticsServiceImplementor() = default;

void AttributionAnalyticsServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    AttributionConsent::SetUserConsent(isConsentAvailable);
}

// The parked start is taken and cleared whatever the answer. After false and then true, the second
// call finds nothing parked, and the kit stays off until Initialize runs again.
void AttributionAnalyticsServiceImplementor::OnConsent(bool isConsentAvailable) {
    if (!s_waitingStart) return;
    const KitStart start = *s_waitingStart;
    s_waitingStart.reset();
    if (isConsentAvailable && StartKit(start)) Kits::Attribution::AdRevenue::Start();
}

void AttributionAnalyticsServiceImplementor::Initialize() {
    // Missing settings count as an empty key. A key that is not empty proves the settings exist,
    // so appID is read below without another check.
    const std::string devKey = attributionSettings ? attributionSettings->devKey : std::string();
    if (devKey.empty()) {
        Engine::Debug::LogError("[Attribution] the settings hold no developer key; the attribution kit is not started");
        onServiceInitialized_.Raise(this, InitializationStatus::Warning);
        return;
    }
    const KitStart start{devKey, attributionSettings->appID};
    const std::optional<bool> consent = AttributionConsent::Value();
    if (!consent.has_value()) s_waitingStart = start;
    // An empty optional compared with true gives false, so without an answer StartKit is not even
    // called. The result is also false when the kit was already running.
    const bool started = consent == true && StartKit(start);
    // Reported at once: the kit's answer is not awaited.
    onServiceInitialized_.Raise(this, InitializationStatus::Success);
    if (started) Kits::Attribution::AdRevenue::Start();
}

// Events sent before the kit starts are dropped, not parked; only the start itself waits for
// consent.
void AttributionAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                       const General::Abstraction::EventParameters& parameters) {
    if (!s_kitStarted) return;
    Kits::Attribution::Attribution::SendInAppEvent(eventName, parameters);
}

std::string AttributionAnalyticsServiceImplementor::QxAttributionGetAttributionUID() {
    return Kits::Attribution::Attribution::GetAttributionId();
}

// Nothing is tracked, but the callback gets false at once, so a caller that waits for it can go
// on.
void AttributionAnalyticsServiceImplementor::TrackCrossPromoImpression(const std::string&,
                                                                       const std::map<std::string, std::string>&,
                                                                       std::function<void(bool)> callback) {
    if (callback) callback(false);
}

void AttributionAnalyticsServiceImplementor::TrackCrossPromoClick(const std::string&,
                                                                  const std::map<std::string, std::string>&) {}

bool AttributionAnalyticsServiceImplementor::IsKitStarted() {
    return s_kitStarted;
}

}  // namespace Modules::Attribution
