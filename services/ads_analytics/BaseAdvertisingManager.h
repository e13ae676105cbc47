#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/contracts/ObjectMap.h"
#include "framework/core/servicesinit/ServicesInitializer.h"
#include "runtime/Event.h"
#include "runtime/TimeSpan.h"
#include "services/ads_analytics/AdAnalyticsTracker.h"
#include "services/ads_analytics/AdAvailabilityParametersLib.h"
#include "services/ads_analytics/AdPlacementsController.h"
#include "services/ads_analytics/BannerController.h"
#include "services/ads_analytics/CrossPromoController.h"
#include "services/ads_analytics/IAdRulesFacts.h"
#include "services/ads_analytics/InterstitialController.h"
#include "services/ads_analytics/RewardedVideoController.h"

namespace Modules::Advertising {

// The module plumbing of the advertising manager: one controller per ad module, the availability
// parameters and placements, the analytics tracker, the banner's wanted state, the lock reasons and
// the throttled "NoInternet" availability report. It starts the ad network services as a batch
// (ServicesInitializer) and keeps the ones that started well as its available services.
//
// Every request is answered once through its callback: NotAvailable when nothing can be shown
// (a banner whose placement is unavailable, a module other than the three), NoInternet when
// offline, otherwise what the module's controller answers. The hides of interstitials and
// rewarded videos are not supported: they answer Error and throw NotImplementedException.
//
// Made by AdvertisingManager's subclasses through a factory that calls Init once after the
// construction, so Init reaches the most-derived class. Main thread; adding and removing event
// handlers is safe from any thread.
class BaseAdvertisingManager : public General::ServicesInitialization::ServicesInitializer,
                               public General::Abstraction::IAdvertisingManager,
                               public IAdRulesFacts {
public:
    using AdModule = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;
    using ObjectMap = General::Abstraction::ObjectMap;
    using ServicePtr = std::shared_ptr<General::Abstraction::IAdvertisingService>;
    using ServiceMatch = std::function<bool(const ServicePtr&)>;

    static constexpr float NoInternetReportWindowSeconds = 60.0f;

    ~BaseAdvertisingManager() override;

    // Runs once, after the construction; the base does nothing.
    virtual void Init();

    AdEvent& OnAdRespond() override { return onAdRespond_; }
    System::Event<AdModule>& OnAdBeforeShow() { return onAdBeforeShow_; }
    AdEvent& OnAdShow() override { return onAdShow_; }
    AdEvent& OnAdStarted() { return onAdStarted_; }
    AdEvent& OnAdHide() override { return onAdHide_; }
    System::Event<AdModule>& OnAdClick() override { return onAdClick_; }
    System::Event<General::ServicesInitialization::InitializationStatus>& OnInitialized() override {
        return ServicesInitializer::OnInitialized;
    }

    bool IsFullScreenAdShowing() const override;
    // The first available service (started successfully) that the predicate accepts, or null.
    ServicePtr FindService(const ServiceMatch& match) const override;
    // The available services in the order they became available.
    std::vector<ServicePtr> AvailableAdvertisingServices() const;

    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) override;
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback) override;
    void TryHideAdByModule(AdModule module, ResultCallback callback) override;
    // Only Banner, Interstitial and RewardedVideo have lock lists; another module is logged and ignored.
    void LockAd(AdModule module, const std::string& reason) override;
    void UnlockAd(AdModule module, const std::string& reason) override;
    bool IsCrossPromoInterstitialAvailable(const std::string& placementName) override;
    // For RewardedVideo and Interstitial: some service has one loaded. False for the rest.
    bool IsVideoAvailable(AdModule module) override;

    // A "NoInternet" availability report for the module and placement, at most one per 60 s
    // (monotonic); other modules report nothing but restart the window.
    void TrySendVideoAdsAvailableNoInternet(AdModule module, const std::string& placement);

    // The lock reasons of the module (empty for a module without a list).
    std::vector<std::string> LockReasons(AdModule module) const;
    bool IsNeedShowBanner() const { return isNeedShowBanner; }

    // IAdRulesFacts
    bool IsAdLocked(AdModule module) const override;
    bool IsBannerLoaded(const std::string& placement) override;
    bool IsRewardedVideoLoaded() override;
    void UpdateCrossPromoDailyData() override;
    int CrossPromoInterstitialsShownToday() const override;

protected:
    BaseAdvertisingManager();

    virtual void FillPreDefinedAvailabilityParameters();
    virtual void FillPreDefinedPlacements();

    // The show step: OnAdBeforeShow, then the module's controller.
    void ShowAdByModule(AdModule module, const std::string& placement, ResultCallback callback);
    // Shows the banner at the placement when it is wanted and available, else hides it; the
    // callback is answered once either way.
    void UpdateBannerVisibility(const std::string& placement, ResultCallback callback = {});

    // The controllers' events.
    virtual void Controller_OnAdHide(AdModule module, Result result, const std::string& errorDescription,
                                     const std::string& adIdentifier, const std::string& advertisingPlacement,
                                     const std::string& resultWord, const ObjectMap& data);
    virtual void Controller_OnAdRespond(AdModule module, int delay, Result result, const std::string& errorDescription,
                                        const std::string& adIdentifier);
    virtual void Controller_OnAdStarted(AdModule module, Result result, int delay, const std::string& errorDescription,
                                        const std::string& adIdentifier, const std::string& advertisingPlacement,
                                        const ObjectMap& data);
    virtual void Controller_OnAdShow(AdModule module, Result result, int delay, const std::string& errorDescription,
                                     const std::string& adIdentifier, const std::string& advertisingPlacement);
    virtual void Controller_OnAdClick(AdModule module, const std::string& adIdentifier,
                                      const std::string& advertisingPlacement);

    // Runs under the batch's lock, on the reporting thread.
    void AvailableServices_OnCollectionChanged(
        const void* sender,
        const General::ServicesInitialization::CollectionChange<General::ServicesInitialization::ServicesInitializer::ServicePtr>&
            change) override;

    static void Answer(const ResultCallback& callback, Result result);

    AdAvailabilityParametersLib availabilityParametersLib;
    AdPlacementsController adPlacementsController;
    std::shared_ptr<AdAnalyticsTracker> analyticsTracker;
    InterstitialController interstitialController;
    RewardedVideoController rewardedVideoController;
    BannerController bannerController;
    CrossPromoController crossPromoController;
    bool isNeedShowBanner = false;
    // The placement of the last banner request; every banner visibility update uses it.
    std::string bannerPlacement = BannerController::EmptyPlacement;
    // Monotonic time of the last "NoInternet" report; none before the first.
    std::optional<System::TimeSpan> sentTime;
    std::map<AdModule, std::vector<std::string>> lockAdReasons;

private:
    void BindControllers();
    // The module's lock list; null, with an error in the log, for a module without one.
    std::vector<std::string>* LockList(AdModule module, const char* action, const std::string& reason);

    AdEvent onAdRespond_;
    System::Event<AdModule> onAdBeforeShow_;
    AdEvent onAdShow_;
    AdEvent onAdStarted_;
    AdEvent onAdHide_;
    System::Event<AdModule> onAdClick_;
    // Runtime type of a service -> the service, in the order they became available; guarded by
    // the batch's lock.
    std::vector<std::pair<std::type_index, ServicePtr>> availableAdvertisingServices;
};

}  // namespace Modules::Advertising

CREAMLINE_DECLARE_TYPE(Modules::Advertising::BaseAdvertisingManager);
