/*
 * Puts a warning box in front of the inactivity and background interstitials and reports rewarded
 * and interstitial ad events to analytics. A timer or background event passes through a chain of
 * checks, then OpenWarning shows the box, and its close handler asks for the ad through the
 * scheduler and TryShowAdByModule. warningState_ and warningInterstitial record how far that
 * sequence has got and are shared by both kinds of warning, so one holds off the other. Callbacks
 * that can outlive the manager carry a weak copy of life_ beside the raw pointer. Create must be
 * used to build the manager, because Init installs the handlers.
 */
#include "services/ads_analytics/AdvertisingManagerSwirlwell.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Templates.h"
#include "framework/core/contracts/AdPlacementType.h"
#include "framework/core/contracts/IAnalytics.h"
#include "framework/core/networking/ReachabilityHandler.h"
#include "framework/core/scheduler/Scheduler.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/Env.h"
#include "game/shell/IAdAvailabilitySender.h"
#include "game/shell/ICheatController.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "runtime/Clock.h"
#include "services/ads_analytics/BillboardService.h"
#include "services/ads_analytics/CommonEvents.h"
#include "services/ads_analytics/InactivityTimer.h"
#include "services/ads_analytics/WindowWarningInterstitial.h"

namespace Modules::Advertising {

namespace {

using General::Abstraction::AdPlacementType;

constexpr const char* kLog = "[AdvertisingManagerSwirlwell] ";
constexpr const char* kAvailableEvent = "video_ads_available";
constexpr const char* kNotAvailable = "not_available";

// Reads ReachabilityHandler, whereas the "connection" field in SenAnalytics comes from the
// engine's own reachability, so the two are separate sources.
bool Offline() {
    return Networking::ReachabilityHandler::Instance().GetNetworkStatus() == Networking::NetworkStatus::NotReachable;
}

}  // namespace

// The shell's ad widgets report availability through the game's manager.
// It stays installed after the manager is gone (the installed sender may outlive everything at
// exit), and then does nothing.
class AdvertisingManagerSwirlwell::AvailabilitySender : public Code::IAdAvailabilitySender {
public:
    AvailabilitySender(AdvertisingManagerSwirlwell* owner, std::weak_ptr<char> life) : owner_(owner), life_(std::move(life)) {}

    void SendAvailability(const std::string& eventName, const std::string& placement, const std::string& result,
                          const std::string& adType) override {
        // The owner pointer may dangle once life_ has expired, so this test has to come before any
        // use of it.
        if (!life_.expired()) owner_->SenAnalytics(eventName, placement, result, adType);
    }

private:
    AdvertisingManagerSwirlwell* owner_;
    std::weak_ptr<char> life_;
};

// The shared_ptr owns the object before Init runs, so an exception from Init still destroys it.
std::shared_ptr<AdvertisingManagerSwirlwell> AdvertisingManagerSwirlwell::Create() {
    std::shared_ptr<AdvertisingManagerSwirlwell> manager(new AdvertisingManagerSwirlwell());
    manager->Init();
    return manager;
}

AdvertisingManagerSwirlwell::AdvertisingManagerSwirlwell() = default;

// The handler is empty if Init never got as far as creating it, and then there is nothing to
// remove. The availability sender is not uninstalled here; its own life check makes it idle.
AdvertisingManagerSwirlwell::~AdvertisingManagerSwirlwell() {
    if (!availabilityHandler_.IsEmpty()) Analytics::CommonEvents::AvailabilityCheck.Remove(availabilityHandler_);
}

void AdvertisingManagerSwirlwell::Init() {
    AdvertisingManager::Init();
    // Registers the box's template only when the path finds none, so building a second manager
    // does not register it again.
    if (!Engine::Templates::Find(Tarv::UI::SWIRLWELL::WindowWarningInterstitial::TemplatePath))
        Tarv::UI::SWIRLWELL::WindowWarningInterstitial::RegisterTemplate();
    std::weak_ptr<char> life = life_;
    // Kept in a member because the destructor needs the same handler to remove it from the event.
    availabilityHandler_ = System::Action<AdModule, std::string, bool>(
        [this, life](AdModule module, std::string placement, bool result) {
            if (!life.expired()) OnAvailabilityCheck(module, placement, result);
        });
    Analytics::CommonEvents::AvailabilityCheck.Add(availabilityHandler_);
    Code::IAdAvailabilitySender::Install(std::make_shared<AvailabilitySender>(this, life));
}

// True in an Android player and in the editor whatever its target. Elsewhere the inactivity and
// background events go to the base class, without a warning box.
bool AdvertisingManagerSwirlwell::RunsGameRules() {
    return Engine::Application::Platform() == Engine::RuntimePlatform::Android || Engine::Application::IsEditor();
}

void AdvertisingManagerSwirlwell::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                                    ResultCallback callback) {
    Tarv::CONSOLE::ICheatController* cheats = Tarv::ComponentBase::CheatController();
    // On a cheat build without the EnableAds cheat no ad is requested and the caller is told
    // Success, so flows that wait for an ad can still be played through. The requests made after a
    // warning box pass here too, and their callbacks are answered the same way. Without a cheat
    // controller the base class handles the request.
    if (cheats != nullptr && cheats->CheatBuid() && !cheats->HasCheat(Tarv::CONSOLE::Cheat::EnableAds)) {
        Answer(callback, Result::Success);
        return;
    }
    AdvertisingManager::TryShowAdByModule(module, adShowingPlacement, std::move(callback));
}

// Whatever is neither Banner nor Interstitial is reported as "rewarded", so a new module needs its
// own line here.
std::string AdvertisingManagerSwirlwell::ModuleWord(AdModule module) {
    if (module == AdModule::Banner) return "banner";
    if (module == AdModule::Interstitial) return "interstitial";
    return "rewarded";
}

void AdvertisingManagerSwirlwell::SenAnalytics(const std::string& eventName, const std::string& placementName,
                                               const std::string& result, const std::string& adModule,
                                               const ObjectMap& data) {
    ObjectMap map = ObjectMap::object();
    map["placement"] = placementName;
    map["result"] = result;
    map["ad_type"] = adModule;
    map["connection"] =
        Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable ? 1 : 0;
    // Copied last, so a key in data replaces the standard field of the same name: data holding
    // "result" overrides the result argument. Data that is not a JSON object, such as null, adds
    // nothing.
    if (data.is_object())
        for (const auto& [key, value] : data.items()) map[key] = value;
    Tarv::IAnalytics* analytics = Tarv::ComponentBase::Analytics();
    // Without the facade the event is dropped with a warning; it is not kept for later.
    if (analytics == nullptr) {
        Engine::Debug::LogWarning(std::string(kLog) + "no analytics facade; " + eventName + " is not sent");
        return;
    }
    analytics->SendEvent(eventName, map);
    analytics->SendBuffer();
}

Tarv::UI::SWIRLWELL::WindowWarningInterstitial* AdvertisingManagerSwirlwell::WarningInterstitial() const {
    return warningInterstitial.Get();
}

void AdvertisingManagerSwirlwell::Controller_OnAdHide(AdModule module, Result result, const std::string& errorDescription,
                                                      const std::string& adIdentifier,
                                                      const std::string& advertisingPlacement,
                                                      const std::string& resultWord, const ObjectMap& data) {
    // The base class handles the close first, and the event follows. Banners are left out, here
    // and in the other ad events.
    AdvertisingManager::Controller_OnAdHide(module, result, errorDescription, adIdentifier, advertisingPlacement,
                                            resultWord, data);
    if (module != AdModule::Banner)
        SenAnalytics("video_ads_watch", advertisingPlacement, resultWord, ModuleWord(module), data);
}

void AdvertisingManagerSwirlwell::Controller_OnAdStarted(AdModule module, Result result, int delay,
                                                         const std::string& errorDescription,
                                                         const std::string& adIdentifier,
                                                         const std::string& advertisingPlacement, const ObjectMap& data) {
    AdvertisingManager::Controller_OnAdStarted(module, result, delay, errorDescription, adIdentifier,
                                               advertisingPlacement, data);
    if (module != AdModule::Banner)
        SenAnalytics("video_ads_started", advertisingPlacement, "start", ModuleWord(module), data);
}

// Sends no event of its own; the start is reported from Controller_OnAdStarted.
void AdvertisingManagerSwirlwell::Controller_OnAdShow(AdModule module, Result result, int delay,
                                                      const std::string& errorDescription,
                                                      const std::string& adIdentifier,
                                                      const std::string& advertisingPlacement) {
    AdvertisingManager::Controller_OnAdShow(module, result, delay, errorDescription, adIdentifier,
                                            advertisingPlacement);
}

// Turns the check's bool into the result word, "success" or "not_available", under the same event
// name that the inactivity and background handlers use when no video is ready.
void AdvertisingManagerSwirlwell::OnAvailabilityCheck(AdModule module, const std::string& placement, bool result) {
    if (module == AdModule::Banner) return;
    SenAnalytics(kAvailableEvent, placement, result ? "success" : kNotAvailable, ModuleWord(module));
}

// Returns false, with the state untouched, when any link from Env to the box is missing; the
// caller must then undo whatever it set beforehand. The state becomes BoxOpen only after the box
// is returned, so onClose is expected to run later than this call.
bool AdvertisingManagerSwirlwell::OpenWarning(const std::string& reason, System::Action<bool> onClose) {
    Code::Env* env = Code::Env::Instance();
    Tarv::UI::SWIRLWELL::WindowWarningInterstitial* box = nullptr;
    if (env != nullptr && env->UI && env->UI->Messages) box = env->UI->Messages->ShowWarningInterstitial(reason, std::move(onClose));
    if (box == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "no warning box could be opened for the " + reason + " interstitial");
        return false;
    }
    warningInterstitial = Engine::Ref<Tarv::UI::SWIRLWELL::WindowWarningInterstitial>(box);
    warningState_ = WarningState::BoxOpen;
    return true;
}

void AdvertisingManagerSwirlwell::ActivityUpdater_OnUpdateInactivityTimer() {
    if (!RunsGameRules()) {
        AdvertisingManager::ActivityUpdater_OnUpdateInactivityTimer();
        return;
    }
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, AdPlacementType::Inactivity)) return;
    if (Offline()) {
        TrySendVideoAdsAvailableNoInternet(AdModule::Interstitial, AdPlacementType::Inactivity);
        return;
    }
    // Resetting the timer after the report makes the next one wait for a new inactivity period;
    // otherwise the per-frame event could repeat it.
    if (!IsVideoAvailable(AdModule::Interstitial)) {
        SenAnalytics(kAvailableEvent, AdPlacementType::Inactivity, kNotAvailable, ModuleWord(AdModule::Interstitial));
        ResetInactivityTimer();
        return;
    }
    // The timer event can come again while a box is open or its ad request is unanswered, and this
    // keeps a second box from opening.
    if (IsWarningPending()) return;
    // Raised before the box opens and lowered again at once if none could be opened. Otherwise it
    // stays up until ClearInactivityWarning.
    ForceShowInactivityInterstitial(true);
    std::weak_ptr<char> life = life_;
    if (!OpenWarning("inactivity", System::Action<bool>([this, life](bool watch) {
            if (!life.expired()) OnInactivityWarningClosed(watch);
        })))
        ForceShowInactivityInterstitial(false);
}

void AdvertisingManagerSwirlwell::OnInactivityWarningClosed(bool watch) {
    if (!watch) {
        ClearInactivityWarning();
        return;
    }
    // Leaves the state off Idle until the ad request is answered, so the warning still counts as
    // under way after its box has closed.
    warningState_ = WarningState::RequestPending;
    std::weak_ptr<char> life = life_;
    // Hands the request to the scheduler with zero delay instead of making it inside the box's own
    // close callback.
    General::Scheduler::Instance().CallMethodWithDelay(
        this, life, System::Action<>([this, life] {
            TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Inactivity,
                              ResultCallback([this, life](Result) {
                                  // The result is ignored on purpose of cleanup: a shown, failed
                                  // or unavailable ad ends the sequence alike.
                                  if (!life.expired()) ClearInactivityWarning();
                              }));
        }),
        0.0f, false);
}

// Common end of the inactivity sequence, reached by declining the box or by the ad request's
// answer. Flag, timer, box reference and state are reset together, so the next warning starts from
// a full inactivity period.
void AdvertisingManagerSwirlwell::ClearInactivityWarning() {
    ForceShowInactivityInterstitial(false);
    ResetInactivityTimer();
    warningInterstitial = {};
    warningState_ = WarningState::Idle;
}

// isEntered is true on leaving and false on the return. The placement check comes before the
// platform choice, so it also decides whether the base handler runs.
void AdvertisingManagerSwirlwell::QxApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered) {
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, AdPlacementType::Background)) return;
    if (!RunsGameRules()) {
        AdvertisingManager::QxApplicationStateRegister_OnApplicationEnteredBackground(isEntered);
        return;
    }
    if (Offline()) {
        TrySendVideoAdsAvailableNoInternet(AdModule::Interstitial, AdPlacementType::Background);
        return;
    }
    if (IsVideoAvailable(AdModule::Interstitial)) {
        // With a video ready, leaving does nothing; the box opens on the return, unless another
        // warning is still under way.
        if (isEntered || IsWarningPending()) return;
        Code::BillboardService* billboards = Code::BillboardService::Instance();
        // A return after a billboard video click shows no box. The flag is used up and the last
        // show time moves to now, which restarts the delay between interstitials. So click, leave,
        // return gives no warning, and a later return without a click is judged normally.
        if (billboards != nullptr && billboards->BillboardVideoClicked) {
            LastInterstitialShowDateTime(System::Clock::Now());
            billboards->BillboardVideoClicked = false;
            return;
        }
        std::weak_ptr<char> life = life_;
        // The return value can be ignored because nothing was set before the call that a failure
        // would have to undo.
        OpenWarning("background", System::Action<bool>([this, life](bool watch) {
            if (!life.expired()) OnBackgroundWarningClosed(watch);
        }));
        return;
    }
    InactivityTimer* timer = InactivityTimer::Instance();
    // Leaving and returning both reach this point when no video is ready. The first sends the
    // event and sets the timer's flag; while that flag stays set, later ones stop here. Without a
    // timer each of them sends the event.
    if (timer != nullptr && timer->InterstitialBackgroundTimerAvailable()) return;
    SenAnalytics(kAvailableEvent, AdPlacementType::Background, kNotAvailable, ModuleWord(AdModule::Interstitial));
    if (timer != nullptr) timer->InterstitialBackgroundTimerAvailable(true);
}

// Unlike the inactivity case, the state goes back to Idle before the ad is requested, and the
// request carries an empty callback, so its outcome changes nothing here.
void AdvertisingManagerSwirlwell::OnBackgroundWarningClosed(bool watch) {
    warningInterstitial = {};
    warningState_ = WarningState::Idle;
    if (!watch) return;
    std::weak_ptr<char> life = life_;
    General::Scheduler::Instance().CallMethodWithDelay(
        this, life,
        System::Action<>([this] { TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Background, {}); }), 0.0f,
        false);
}

}  // namespace Modules::Advertising

// Construction by type goes through Create, so a manager built this way has had Init run as well.
CREAMLINE_TYPE(Modules::Advertising::AdvertisingManagerSwirlwell, "Modules.Advertising.AdvertisingManagerSwirlwell") {
    b.Base<Modules::Advertising::AdvertisingManager>().Constructor<>(
        [] { return Modules::Advertising::AdvertisingManagerSwirlwell::Create(); });
}
