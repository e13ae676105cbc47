/*
 * Starts the mediation kit and reports through one callback whether ads can be used. A start waits
 * for the kit's signal or a time-out; after the signal the consent flow runs, and its end passes
 * the consent to the kit and completes the start. One start is current at a time and owns its
 * handler and timer, while the pending callbacks hold it weakly, so replacing or dropping it
 * silences them.
 */
#include "services/ads_analytics/QxMediationManager.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/scheduler/Scheduler.h"
#include "framework/core/singletons/BuildInfo.h"
#include "kits/mediation/MediationSdk.h"
#include "runtime/Delegate.h"
#include "services/ads_analytics/MediationPrivacyManager.h"
#include "services/ads_analytics/QxMediationSettings.h"
#include "services/ads_analytics/UserConsentManager.h"

namespace Modules::Advertising {
namespace {

using Kits::Mediation::MediationSdk;

// One kit start: its callback (taken once), the SDK-initialized handler and the time-out.
struct Start {
    Engine::Ref<MediationPrivacyManager> privacyManager;
    std::function<void(bool)> callback;
    // Kept so that the very delegate that was added can be removed again.
    System::Delegate<void()> onSdkInitialized;
    std::shared_ptr<General::SchedulerTask> timeout;

    // Can be called more than once: the callback is emptied before it runs, so a second call, even
    // from inside the callback, reports nothing.
    void Finish(bool result) {
        MediationSdk::OnSdkInitialized().Remove(onSdkInitialized);
        if (timeout) {
            if (auto* scheduler = General::Scheduler::InstanceIfExist()) scheduler->UnscheduleTask(timeout);
            timeout.reset();
        }
        if (auto once = std::exchange(callback, nullptr)) once(result);
    }
};

std::shared_ptr<Start>& Current() {
    // Made on first use and not destroyed at exit, so it can be reached during static
    // initialization and shutdown.
    static auto* current = new std::shared_ptr<Start>();
    return *current;
}

// Hooked while statics are initialized. A reset drops the current start without running its
// callback.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] {
        if (auto start = std::exchange(Current(), nullptr)) MediationSdk::OnSdkInitialized().Remove(start->onSdkInitialized);
    });
    return true;
}();

void OnSdkInitialized(const std::shared_ptr<Start>& start) {
    MediationSdk::OnSdkInitialized().Remove(start->onSdkInitialized);
    // The timer covers the kit's start alone. It stops before the consent flow, so a player who
    // takes a minute to answer does not run into the time-out.
    if (start->timeout) {
        if (auto* scheduler = General::Scheduler::InstanceIfExist()) scheduler->UnscheduleTask(start->timeout);
        start->timeout.reset();
    }
    UserConsentManager* consent = nullptr;
    try {
        consent = &UserConsentManager::Instance();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MediationAdvertisingServiceImplementor - Initialize] ") + e.what());
        start->Finish(false);
        return;
    }
    // If a reset or a newer Initialize has replaced the start by the time the flow ends, the
    // answer is ignored and no preference is written.
    consent->HandleGdpr([weak = std::weak_ptr<Start>(start)] {
        auto start = weak.lock();
        if (!start) return;
        // The rules apply to this player: the flow ran. Whether the player agreed is "cons".
        Engine::Prefs::SetInt(QxMediationManager::kGdprAppliesKey, 1);
        Engine::Prefs::Save();
        // Consent and age flag are set before Finish, so the kit has them when the callback hears
        // of success.
        MediationSdk::SetHasUserConsent(UserConsentManager::Instance().HasUserConsent());
        MediationSdk::SetIsAgeRestrictedUser(false);
        start->Finish(true);
    });
}

}  // namespace

void QxMediationManager::Initialize(MediationPrivacyManager* privacyManager, std::function<void(bool)> onCompleteCallback) {
    (void)resetHooked;
    // The two failures on settings call back at once, before a start is made, and leave an earlier
    // start as it was.
    if (!QxMediationSettings::DoesInstanceExist()) {
        Engine::Debug::LogError(
            "[MediationAdvertisingServiceImplementor - Initialize] Need QxMediationSettings asset to init Mediation");
        if (onCompleteCallback) onCompleteCallback(false);
        return;
    }
    const auto settings = QxMediationSettings::Instance();
    if (settings->SdkKey.empty()) {
        Engine::Debug::LogError(
            "[MediationAdvertisingServiceImplementor - Initialize] no SdkKey specified in QxMediationSettings");
        if (onCompleteCallback) onCompleteCallback(false);
        return;
    }
    auto start = std::make_shared<Start>();
    start->privacyManager = Engine::Ref<MediationPrivacyManager>(privacyManager);
    start->callback = std::move(onCompleteCallback);
    // The delegate is stored in the start itself; a shared pointer in it would form a cycle and
    // keep the start alive for good.
    std::weak_ptr<Start> weak = start;
    start->onSdkInitialized = System::Delegate<void()>([weak] {
        if (auto s = weak.lock()) OnSdkInitialized(s);
    });
    // A second Initialize takes over from the first, whose callback is then not run by its timer
    // or signal.
    if (auto previous = std::exchange(Current(), start)) MediationSdk::OnSdkInitialized().Remove(previous->onSdkInitialized);
    // Added before InitializeSdk, so a signal given during that call is caught.
    MediationSdk::OnSdkInitialized().Add(start->onSdkInitialized);
    start->timeout = General::Scheduler::Instance().CallMethodWithDelay(
        start.get(), std::weak_ptr<const void>(start), System::Action<>([weak] {
            auto s = weak.lock();
            if (!s) return;
            // Cleared first, so Finish does not try to unschedule the task that is running. Finish
            // also removes the handler, so a kit that starts after the time-out is ignored.
            s->timeout.reset();
            Engine::Debug::LogWarning("[MediationAdvertisingServiceImplementor - Initialize] the mediation kit did not "
                                      "start within 10 seconds; the game goes on without ads");
            s->Finish(false);
        }),
        kSdkStartTimeoutSeconds, true);
    if (General::BuildInfo::IsDebugBuild()) MediationSdk::SetVerboseLogging(true);
    MediationSdk::SetSdkKey(settings->SdkKey);
    MediationSdk::InitializeSdk();
    MediationSdk::SetIsAgeRestrictedUser(false);
}

void QxMediationManager::ShowMediationDebugger() { MediationSdk::ShowMediationDebugger(); }

// Stays set after a start has finished, whatever its result; it is empty before the first start
// and after a reset.
Engine::Ref<MediationPrivacyManager> QxMediationManager::PrivacyManager() {
    return Current() ? Current()->privacyManager : Engine::Ref<MediationPrivacyManager>();
}

}  // namespace Modules::Advertising
