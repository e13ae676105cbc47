/*
 * Routes each show and hide request to the controller of its ad module and passes the controllers'
 * events on as the manager's own. A full-screen request is checked for placement availability,
 * then for network, and takes the banner down before its controller shows. The banner follows a
 * standing wish instead: isNeedShowBanner and bannerPlacement remember the last request, and
 * UpdateBannerVisibility weighs them against availability again after a banner loads, a banner
 * lock changes or a full-screen ad hides. Available services are kept by runtime type and handed
 * out as copies taken under a lock.
 */
#include "services/ads_analytics/BaseAdvertisingManager.h"

#include <algorithm>
#include <mutex>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/logging/CustomDebug.h"
#include "framework/core/networking/ReachabilityHandler.h"
#include "runtime/Clock.h"
#include "services/ads_analytics/PreDefinedAdRules.h"

namespace Modules::Advertising {

namespace {


// Names the same three modules that the constructor gives a list in lockAdReasons; the two sets
// must stay equal, since this one decides which modules can be asked for by placement.
bool HasLockList(General::Abstraction::AdModule module) {
    using General::Abstraction::AdModule;
    return module == AdModule::Banner || module == AdModule::Interstitial || module == AdModule::RewardedVideo;
}

}  // namespace

BaseAdvertisingManager::BaseAdvertisingManager() {
    // The lists exist from the start, even when empty, so LockList can treat a missing entry as an
    // unsupported module.
    for (AdModule module : {AdModule::Banner, AdModule::Interstitial, AdModule::RewardedVideo})
        lockAdReasons.emplace(module, std::vector<std::string>{});
    analyticsTracker = std::make_shared<AdAnalyticsTracker>();
    BindControllers();
}

BaseAdvertisingManager::~BaseAdvertisingManager() {
    // The batch's hooks reach members of this class.
    StopReports();
}

// The handlers capture this and call the virtual Controller_ methods, so a subclass override sees
// each event first and must call the base for it to reach the manager's listeners. The controllers
// are members, so their handlers do not outlive the manager.
void BaseAdvertisingManager::BindControllers() {
    const auto respond = [this](AdModule m, int delay, Result r, std::string error, std::string id) {
        Controller_OnAdRespond(m, delay, r, error, id);
    };
    const auto show = [this](AdModule m, Result r, int delay, std::string error, std::string id, std::string placement) {
        Controller_OnAdShow(m, r, delay, error, id, placement);
    };
    const auto started = [this](AdModule m, Result r, int delay, std::string error, std::string id,
                                std::string placement, ObjectMap data) {
        Controller_OnAdStarted(m, r, delay, error, id, placement, data);
    };
    const auto hide = [this](AdModule m, Result r, std::string error, std::string id, std::string placement,
                             std::string word, ObjectMap data) {
        Controller_OnAdHide(m, r, error, id, placement, word, data);
    };
    const auto click = [this](AdModule m, std::string id, std::string placement) {
        Controller_OnAdClick(m, id, placement);
    };
    const auto bindAll = [&](auto& controller) {
        controller.OnAdRespond().Add(respond);
        controller.OnAdShow().Add(show);
        controller.OnAdStarted().Add(started);
        controller.OnAdHide().Add(hide);
        controller.OnAdClick().Add(click);
    };
    bindAll(interstitialController);
    bindAll(rewardedVideoController);
    bindAll(bannerController);
    // Cross promo is bound by hand because no started handler is attached to it; its other four
    // events take the same path as the rest.
    crossPromoController.OnAdRespond().Add(respond);
    crossPromoController.OnAdShow().Add(show);
    crossPromoController.OnAdHide().Add(hide);
    crossPromoController.OnAdClick().Add(click);
}

void BaseAdvertisingManager::Init() {}

bool BaseAdvertisingManager::IsFullScreenAdShowing() const {
    // Banners are left out, so a banner on screen does not block a full-screen ad.
    return interstitialController.IsShowing() || rewardedVideoController.IsShowing() || crossPromoController.IsShowing();
}

// Searches a copy of the list, so the predicate runs without the lock held. An empty predicate
// matches nothing and gives null.
BaseAdvertisingManager::ServicePtr BaseAdvertisingManager::FindService(const ServiceMatch& match) const {
    for (const ServicePtr& service : AvailableAdvertisingServices())
        if (match && match(service)) return service;
    CustomDebug::Log("No available ad service matches the request");
    return nullptr;
}

std::vector<BaseAdvertisingManager::ServicePtr> BaseAdvertisingManager::AvailableAdvertisingServices() const {
    std::lock_guard lock(serviceInitializationLock);
    std::vector<ServicePtr> services;
    for (const auto& entry : availableAdvertisingServices) services.push_back(entry.second);
    return services;
}

// Takes no lock itself, as the batch already holds it here. Services that are not advertising
// services are ignored.
void BaseAdvertisingManager::AvailableServices_OnCollectionChanged(
    const void*, const General::ServicesInitialization::CollectionChange<ServicesInitializer::ServicePtr>& change) {
    auto service = std::dynamic_pointer_cast<General::Abstraction::IAdvertisingService>(change.item);
    if (!service) return;
    const std::type_index type(typeid(*service));
    // The entry of this runtime type goes whatever the action is, so a type appears at most once.
    // With A1 and B1 listed, adding a second A gives B1, A2: the new one moves to the end of the
    // search order. A removal matches by type, not by instance.
    std::erase_if(availableAdvertisingServices, [&](const auto& entry) { return entry.first == type; });
    if (change.action == General::ServicesInitialization::CollectionChange<ServicesInitializer::ServicePtr>::Action::Add)
        availableAdvertisingServices.emplace_back(type, std::move(service));
}

bool BaseAdvertisingManager::IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) {
    if (!HasLockList(module)) {
        CustomDebug::Log(fmt::format("{0} is not implemented!", ToString(module)));
        return false;
    }
    // This applies to banners too, which is why a visibility update during a full-screen ad hides
    // the banner.
    if (IsFullScreenAdShowing()) return false;
    return adPlacementsController.IsAdModuleByPlacementAvailable(module, placementName);
}

void BaseAdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                               ResultCallback callback) {
    // A banner request skips the checks below because it must be remembered even when nothing can
    // be shown yet; UpdateBannerVisibility makes the availability check itself.
    if (module == AdModule::Banner) {
        ShowAdByModule(module, adShowingPlacement, std::move(callback));
        return;
    }
    if (!IsAdModuleByPlacementAvailable(module, adShowingPlacement)) {
        Answer(callback, Result::NotAvailable);
        return;
    }
    // Tested after availability, so the NoInternet report goes out only for a placement that could
    // otherwise have shown.
    if (Networking::ReachabilityHandler::Instance().GetNetworkStatus() == Networking::NetworkStatus::NotReachable) {
        TrySendVideoAdsAvailableNoInternet(module, adShowingPlacement);
        Answer(callback, Result::NoInternet);
        return;
    }
    ShowAdByModule(module, adShowingPlacement, std::move(callback));
}

void BaseAdvertisingManager::ShowAdByModule(AdModule module, const std::string& placement, ResultCallback callback) {
    onAdBeforeShow_.Raise(module);
    switch (module) {
        case AdModule::RewardedVideo:
            // Hidden without touching isNeedShowBanner, so the banner is still wanted and
            // Controller_OnAdHide can bring it back.
            bannerController.HideBanner({});
            rewardedVideoController.ShowVideo(placement, std::move(callback));
            return;
        case AdModule::Interstitial:
            bannerController.HideBanner({});
            CustomDebug::Log("=========> interstitialController.ShowInterstitial");
            interstitialController.ShowInterstitial(placement, std::move(callback));
            return;
        case AdModule::Banner:
            isNeedShowBanner = true;
            bannerPlacement = placement;
            UpdateBannerVisibility(bannerPlacement, std::move(callback));
            return;
        default:
            CustomDebug::Log(fmt::format("{0} is not implemented!", ToString(module)));
            Answer(callback, Result::NotAvailable);
            return;
    }
}

// May be repeated freely: a banner already showing stays and is answered Success, and hiding an
// idle controller changes nothing. When the banner is not shown the caller gets NotAvailable,
// while the result of the hide itself is dropped.
void BaseAdvertisingManager::UpdateBannerVisibility(const std::string& placement, ResultCallback callback) {
    if (isNeedShowBanner && IsAdModuleByPlacementAvailable(AdModule::Banner, placement)) {
        bannerController.ShowBanner(placement, std::move(callback));
        return;
    }
    bannerController.HideBanner({});
    Answer(callback, Result::NotAvailable);
}

void BaseAdvertisingManager::TryHideAdByModule(AdModule module, ResultCallback callback) {
    switch (module) {
        case AdModule::Banner:
            // Clearing the wish first keeps a later load, unlock or full-screen hide from showing
            // the banner again.
            isNeedShowBanner = false;
            bannerController.HideBanner(std::move(callback));
            return;
        case AdModule::RewardedVideo:
            rewardedVideoController.HideRewardedVideo(std::move(callback));
            return;
        case AdModule::Interstitial:
            interstitialController.HideInterstitial(std::move(callback));
            return;
        default:
            CustomDebug::Log(fmt::format("{0} is not implemented!", ToString(module)));
            Answer(callback, Result::NotAvailable);
            return;
    }
}

// Looks the module up with find, since indexing the map would quietly create a list for an
// unsupported module. The action word serves only the log line.
std::vector<std::string>* BaseAdvertisingManager::LockList(AdModule module, const char* action, const std::string& reason) {
    auto list = lockAdReasons.find(module);
    if (list != lockAdReasons.end()) return &list->second;
    Engine::Debug::LogError(fmt::format("[AdvertisingManager] {} has no lock list; the {} '{}' is ignored",
                                        ToString(module), action, reason));
    return nullptr;
}

void BaseAdvertisingManager::LockAd(AdModule module, const std::string& reason) {
    std::vector<std::string>* list = LockList(module, "lock", reason);
    if (list == nullptr) return;
    // Reasons are not merged. Locking twice with "menu" stores two entries, and one unlock with
    // "menu" leaves the module locked until a second one.
    list->push_back(reason);
    if (module == AdModule::Banner) UpdateBannerVisibility(bannerPlacement);
}

void BaseAdvertisingManager::UnlockAd(AdModule module, const std::string& reason) {
    std::vector<std::string>* list = LockList(module, "unlock", reason);
    if (list == nullptr) return;
    // Removes one matching entry at most; a reason that was not locked is ignored.
    if (auto found = std::find(list->begin(), list->end(), reason); found != list->end()) list->erase(found);
    if (module == AdModule::Banner) UpdateBannerVisibility(bannerPlacement);
}

std::vector<std::string> BaseAdvertisingManager::LockReasons(AdModule module) const {
    auto list = lockAdReasons.find(module);
    return list != lockAdReasons.end() ? list->second : std::vector<std::string>{};
}

bool BaseAdvertisingManager::IsAdLocked(AdModule module) const {
    auto list = lockAdReasons.find(module);
    return list != lockAdReasons.end() && !list->second.empty();
}

// Cross promo has no lock list of its own here and obeys the interstitial locks.
bool BaseAdvertisingManager::IsCrossPromoInterstitialAvailable(const std::string& placementName) {
    return !IsFullScreenAdShowing() && !IsAdLocked(AdModule::Interstitial) &&
           crossPromoController.IsInterstitialAvailable(placementName);
}

bool BaseAdvertisingManager::IsVideoAvailable(AdModule module) {
    if (module == AdModule::RewardedVideo) return rewardedVideoController.IsRewardedVideoAvailable();
    if (module == AdModule::Interstitial) return interstitialController.IsInterstitialAvailable();
    return false;
}

bool BaseAdvertisingManager::IsBannerLoaded(const std::string& placement) {
    // The banner on screen counts: a visibility update keeps it rather than hiding it.
    return bannerController.IsShowing() || bannerController.IsBannerAvailable(placement);
}

bool BaseAdvertisingManager::IsRewardedVideoLoaded() { return rewardedVideoController.IsRewardedVideoAvailable(); }

void BaseAdvertisingManager::UpdateCrossPromoDailyData() { crossPromoController.UpdateInterstitialDailyData(); }

int BaseAdvertisingManager::CrossPromoInterstitialsShownToday() const {
    return crossPromoController.InterstitialTimesShown();
}

// One window is shared by all modules and placements: a report at 0 s silences any other until 60
// s have passed, so a call at 60.0 s is dropped and one at 60.5 s is sent. Dropped calls do not
// move sentTime, so frequent requests cannot hold reports back forever.
void BaseAdvertisingManager::TrySendVideoAdsAvailableNoInternet(AdModule module, const std::string& placement) {
    const System::TimeSpan now = System::Clock::Monotonic();
    if (sentTime && (now - *sentTime).TotalSeconds() <= NoInternetReportWindowSeconds) return;
    sentTime = now;
    if (module == AdModule::RewardedVideo) {
        RewardedVideoController::ServiceInfoPtr last;
        // Called for the entry it leaves in last, not for its answer, because the report below
        // states unavailable in any case. The pointer starts null and is passed on as null if the
        // search sets nothing.
        rewardedVideoController.IsRewardedVideoAvailable(last);
        rewardedVideoController.SendAdAvailabilityCheck(placement, false, last.get(), "NoInternet");
    } else if (module == AdModule::Interstitial) {
        InterstitialController::ServiceInfoPtr last;
        interstitialController.IsInterstitialAvailable(last);
        interstitialController.SendAdAvailabilityCheck(placement, false, last.get(), "NoInternet");
    }
}

void BaseAdvertisingManager::FillPreDefinedAvailabilityParameters() {
    // The manager passes itself in, as it implements the IAdRulesFacts questions about locks,
    // loaded ads and cross-promo counts.
    PreDefinedAdRules::FillBaseAvailabilityParameters(availabilityParametersLib, *this);
}

void BaseAdvertisingManager::FillPreDefinedPlacements() {
    PreDefinedAdRules::FillBasePlacements(adPlacementsController, availabilityParametersLib);
}

void BaseAdvertisingManager::Controller_OnAdRespond(AdModule module, int, Result result, const std::string&,
                                                    const std::string&) {
    // A banner requested before it was loaded appears here. The update comes before the event, so
    // listeners see the banner's new state.
    if (module == AdModule::Banner && result == Result::Success) UpdateBannerVisibility(bannerPlacement);
    onAdRespond_.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdShow(AdModule module, Result result, int, const std::string&,
                                                 const std::string&, const std::string&) {
    onAdShow_.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdStarted(AdModule module, Result result, int, const std::string&,
                                                    const std::string&, const std::string&, const ObjectMap&) {
    onAdStarted_.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdHide(AdModule module, Result result, const std::string&,
                                                 const std::string&, const std::string&, const std::string&,
                                                 const ObjectMap&) {
    // Restores a wanted banner after a full-screen ad. This depends on the controller having
    // cleared its showing flag before it raises the event; otherwise IsFullScreenAdShowing still
    // refuses the banner.
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) UpdateBannerVisibility(bannerPlacement);
    onAdHide_.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdClick(AdModule module, const std::string&, const std::string&) {
    onAdClick_.Raise(module);
}

// Accepts an empty callback, which internal visibility updates pass when nobody waits for the
// result.
void BaseAdvertisingManager::Answer(const ResultCallback& callback, Result result) {
    if (callback) callback(result);
}

}  // namespace Modules::Advertising

CREAMLINE_TYPE(Modules::Advertising::BaseAdvertisingManager, "Modules.Advertising.BaseAdvertisingManager") {
    b.Implements<Modules::General::Abstraction::IAdvertisingManager>();
}
