#include "services/ads_analytics/BaseAdvertisingManager.h"

namespace Modules::Advertising {

BaseAdvertisingManager::BaseAdvertisingManager() = default;
BaseAdvertisingManager::~BaseAdvertisingManager() = default;

void BaseAdvertisingManager::Init() {}
bool BaseAdvertisingManager::IsFullScreenAdShowing() const { return false; }
BaseAdvertisingManager::ServicePtr BaseAdvertisingManager::FindService(const ServiceMatch&) const { return nullptr; }
std::vector<BaseAdvertisingManager::ServicePtr> BaseAdvertisingManager::AvailableAdvertisingServices() const { return {}; }
bool BaseAdvertisingManager::IsAdModuleByPlacementAvailable(AdModule, const std::string&) { return false; }
void BaseAdvertisingManager::TryShowAdByModule(AdModule, const std::string&, ResultCallback callback) {
    Answer(callback, Result::NotAvailable);
}
void BaseAdvertisingManager::TryHideAdByModule(AdModule, ResultCallback) {}
void BaseAdvertisingManager::LockAd(AdModule, const std::string&) {}
void BaseAdvertisingManager::UnlockAd(AdModule, const std::string&) {}
bool BaseAdvertisingManager::IsCrossPromoInterstitialAvailable(const std::string&) { return false; }
bool BaseAdvertisingManager::IsVideoAvailable(AdModule) { return false; }
void BaseAdvertisingManager::TrySendVideoAdsAvailableNoInternet(AdModule, const std::string&) {}
std::vector<std::string> BaseAdvertisingManager::LockReasons(AdModule) const { return {}; }
bool BaseAdvertisingManager::IsAdLocked(AdModule) const { return false; }
bool BaseAdvertisingManager::IsBannerLoaded(const std::string&) { return false; }
bool BaseAdvertisingManager::IsRewardedVideoLoaded() { return false; }
void BaseAdvertisingManager::UpdateCrossPromoDailyData() {}
int BaseAdvertisingManager::CrossPromoInterstitialsShownToday() const { return 0; }
void BaseAdvertisingManager::FillPreDefinedAvailabilityParameters() {}
void BaseAdvertisingManager::FillPreDefinedPlacements() {}
void BaseAdvertisingManager::ShowAdByModule(AdModule, const std::string&, ResultCallback callback) {
    Answer(callback, Result::NotAvailable);
}
void BaseAdvertisingManager::UpdateBannerVisibility(const std::string&, ResultCallback) {}
void BaseAdvertisingManager::Controller_OnAdHide(AdModule, Result, const std::string&, const std::string&,
                                                 const std::string&, const std::string&, const ObjectMap&) {}
void BaseAdvertisingManager::Controller_OnAdRespond(AdModule, int, Result, const std::string&, const std::string&) {}
void BaseAdvertisingManager::Controller_OnAdStarted(AdModule, Result, int, const std::string&, const std::string&,
                                                    const std::string&, const ObjectMap&) {}
void BaseAdvertisingManager::Controller_OnAdShow(AdModule, Result, int, const std::string&, const std::string&,
                                                 const std::string&) {}
void BaseAdvertisingManager::Controller_OnAdClick(AdModule, const std::string&, const std::string&) {}
void BaseAdvertisingManager::AvailableServices_OnCollectionChanged(
    const void*, const General::ServicesInitialization::CollectionChange<ServicesInitializer::ServicePtr>&) {}
void BaseAdvertisingManager::BindControllers() {}

void BaseAdvertisingManager::Answer(const ResultCallback& callback, Result result) {
    if (callback) callback(result);
}

}  // namespace Modules::Advertising

CREAMLINE_TYPE(Modules::Advertising::BaseAdvertisingManager, "Modules.Advertising.BaseAdvertisingManager") {
    b.Implements<Modules::General::Abstraction::IAdvertisingManager>();
}
