#include "services/ads_analytics/AdvertisingManager.h"

#include "framework/core/locator/InitQueueService.h"
#include "framework/core/locator/Services.h"

namespace Modules::Advertising {

std::shared_ptr<General::Abstraction::IAdvertisingManager> AdvertisingManager::Instance() {
    return General::Services::AdvertisingManager();
}

AdvertisingManager::AdvertisingManager() = default;
AdvertisingManager::~AdvertisingManager() = default;

void AdvertisingManager::LastInterstitialShowDateTime(System::DateTime value) { lastInterstitialShowDateTime = value; }
bool AdvertisingManager::IsInterstitialDelayEnded() const { return true; }
AdvertisingManager::RewardedVideoPlacementSettings AdvertisingManager::GetPlacementSettings(const std::string&) {
    return {};
}
void AdvertisingManager::CreateInactivityTimer(System::Func<bool>) {}
void AdvertisingManager::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>&,
                                           CompleteCallback onCompleteCallback, ErrorCallback) {
    if (onCompleteCallback) onCompleteCallback();
}
void AdvertisingManager::Initialize(std::vector<ServicePtr>, std::shared_ptr<IAdvertisingNecessaryInfo>,
                                    std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>>,
                                    std::vector<General::Abstraction::AdAvailabilityParameter>,
                                    std::vector<General::Abstraction::AdPlacementModel>) {}
bool AdvertisingManager::IsAdModuleByPlacementAvailable(AdModule, const std::string&) { return false; }
void AdvertisingManager::TryShowAdByModule(AdModule, const std::string&, ResultCallback callback) {
    Answer(callback, Result::NotAvailable);
}
bool AdvertisingManager::IsVideoAvailable(AdModule) { return false; }
int AdvertisingManager::CurrentPlayerLevel() const { return 0; }
bool AdvertisingManager::IsPersonalDataDeleted() const { return false; }
float AdvertisingManager::InactivityTime() const { return 0.0f; }
const IInGameAdvertisingAbTestData& AdvertisingManager::InGameAbTestData() const { return *inGameAdvertisingAbTestData; }
const AdvertisingManager::ICrossPromoAdvertisingAbTestData& AdvertisingManager::CrossPromoAbTestData() const {
    return *crossPromoAdvertisingAbTestData;
}
void AdvertisingManager::FillPreDefinedAvailabilityParameters() {}
void AdvertisingManager::FillPreDefinedPlacements() {}
void AdvertisingManager::Controller_OnAdHide(AdModule, Result, const std::string&, const std::string&,
                                             const std::string&, const std::string&, const ObjectMap&) {}
void AdvertisingManager::Controller_OnAdRespond(AdModule, int, Result, const std::string&, const std::string&) {}
void AdvertisingManager::Controller_OnAdShow(AdModule, Result, int, const std::string&, const std::string&,
                                             const std::string&) {}
void AdvertisingManager::QxApplicationStateRegister_OnApplicationEnteredBackground(bool) {}
void AdvertisingManager::ActivityUpdater_OnUpdateInactivityTimer() {}
bool AdvertisingManager::HasInterstitialDelayRule(const std::string&) const { return false; }
void AdvertisingManager::ResetInactivityTimer() {}
void AdvertisingManager::StartBatch(std::vector<ServicePtr>) {}
void AdvertisingManager::OnBackgroundEvent(bool) {}
void AdvertisingManager::RunPendingEnter() {}
void AdvertisingManager::Unsubscribe() {}

}  // namespace Modules::Advertising

CREAMLINE_TYPE(Modules::Advertising::AdvertisingManager, "Modules.Advertising.AdvertisingManager") {
    b.Base<Modules::Advertising::BaseAdvertisingManager>()
        .Implements<Modules::General::Abstraction::IAdvertisingManager>()
        .Implements<Modules::General::InitializationQueue::IInitializableService>()
        .Declare(Modules::General::InitializationQueue::InitQueueService::Bound<
                 Modules::General::Abstraction::IAdvertisingManager>(4));
}
