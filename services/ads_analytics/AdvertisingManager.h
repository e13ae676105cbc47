#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/contracts/ICrossPromoAdvertisingAbTestData.h"
#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/contracts/RewardedVideoPlacementSettings.h"
#include "runtime/DateTime.h"
#include "runtime/Delegate.h"
#include "runtime/TimeSpan.h"
#include "services/ads_analytics/AdsRewardedVideoPlacementsController.h"
#include "services/ads_analytics/BaseAdvertisingManager.h"
#include "services/ads_analytics/IInGameAdvertisingAbTestData.h"

namespace Modules::Advertising {

// The framework's advertising manager: the rules that need the game's facts and AB data, the
// delay between interstitials, the background and inactivity interstitials, and the start-up
// queue step (order 4, registered as IAdvertisingManager). The game's own manager derives from it
// and is what the queue builds.
//
// Start-up never stops the queue: a missing settings record, an Initialize that throws, or a
// sub-service that fails is written to the engine's error log and reported as Warning. A manager
// whose start failed (no facts or AB data) answers every request NotAvailable and every
// availability question false. The delay between interstitials runs on the monotonic clock;
// LastInterstitialShowDateTime stays a local date for its callers (setting it moves the delay's
// start by the same amount).
//
// Main thread. The background event may arrive on the platform's thread: there only its arrival
// is recorded, and the handler runs on the main thread through the scheduler, before the return
// that follows it.
class AdvertisingManager : public BaseAdvertisingManager,
                           public General::InitializationQueue::IInitializableService {
public:
    using IAdvertisingNecessaryInfo = General::Abstraction::IAdvertisingNecessaryInfo;
    using ICrossPromoAdvertisingAbTestData = General::Abstraction::ICrossPromoAdvertisingAbTestData;
    using RewardedVideoPlacementSettings = General::Abstraction::RewardedVideoPlacementSettings;
    using Status = General::ServicesInitialization::InitializationStatus;

    // The IAdvertisingManager of the service locator (which caches it).
    static std::shared_ptr<General::Abstraction::IAdvertisingManager> Instance();

    ~AdvertisingManager() override;

    bool ForceShowInactivityInterstitial() const override { return forceShowInactivityInterstitial; }
    void ForceShowInactivityInterstitial(bool value) { forceShowInactivityInterstitial = value; }

    System::DateTime LastInterstitialShowDateTime() const override { return lastInterstitialShowDateTime; }
    void LastInterstitialShowDateTime(System::DateTime value) override;
    bool IsInterstitialDelayEnded() const override;
    bool CanShowInactivityInterstitial() const override { return canShowInactivityInterstitial; }
    void CanShowInactivityInterstitial(bool value) override { canShowInactivityInterstitial = value; }
    // The rewarded settings of the placement at the player's level; {None, 0} before a start.
    RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) override;
    void CreateInactivityTimer(System::Func<bool> checkCondition) override;

    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
    void Initialize(std::vector<ServicePtr> adServices, std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
                    std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>> abTestData,
                    std::vector<General::Abstraction::AdAvailabilityParameter> adAvailabilityParameters,
                    std::vector<General::Abstraction::AdPlacementModel> advertisingPlacements) override;
    // Initialize has run to its end with the facts and the AB data.
    bool IsStarted() const { return started_; }

    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) override;
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback) override;
    bool IsVideoAvailable(AdModule module) override;

    // IAdRulesFacts; each throws InvalidOperationException while its fact is missing.
    int CurrentPlayerLevel() const override;
    bool IsPersonalDataDeleted() const override;
    float InactivityTime() const override;
    int InterstitialTimesShown() const override { return interstitialTimesShown; }
    const IInGameAdvertisingAbTestData& InGameAbTestData() const override;
    bool HasCrossPromoAbTestData() const override { return crossPromoAdvertisingAbTestData != nullptr; }
    const ICrossPromoAdvertisingAbTestData& CrossPromoAbTestData() const override;

protected:
    AdvertisingManager();

    void FillPreDefinedAvailabilityParameters() override;
    void FillPreDefinedPlacements() override;

    void Controller_OnAdHide(AdModule module, Result result, const std::string& errorDescription,
                             const std::string& adIdentifier, const std::string& advertisingPlacement,
                             const std::string& resultWord, const ObjectMap& data) override;
    void Controller_OnAdRespond(AdModule module, int delay, Result result, const std::string& errorDescription,
                                const std::string& adIdentifier) override;
    void Controller_OnAdShow(AdModule module, Result result, int delay, const std::string& errorDescription,
                             const std::string& adIdentifier, const std::string& advertisingPlacement) override;

    // Main thread (see the class comment): true on leaving, false on the return.
    virtual void QxApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered);
    // The inactivity timer's per-frame event.
    virtual void ActivityUpdater_OnUpdateInactivityTimer();

    // Whether the placement holds a delay-between-interstitials rule (the delay gate applies).
    bool HasInterstitialDelayRule(const std::string& placement) const;
    // Resets the inactivity timer, when there is one.
    static void ResetInactivityTimer();

    bool forceShowInactivityInterstitial = false;
    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingNecessaryInfo;
    std::shared_ptr<IInGameAdvertisingAbTestData> inGameAdvertisingAbTestData;
    std::shared_ptr<ICrossPromoAdvertisingAbTestData> crossPromoAdvertisingAbTestData;
    std::unique_ptr<AdsRewardedVideoPlacementsController> adsRewardedVideoPlacementsController;
    int interstitialTimesShown = 0;
    bool canShowInactivityInterstitial = true;
    System::DateTime lastInterstitialShowDateTime;
    // Monotonic time of the last full-screen close; none before the first.
    std::optional<System::TimeSpan> lastInterstitialClose;
    // Expires with the manager: deferred work and handlers that outlive it check it.
    std::shared_ptr<char> life_;

private:
    struct BackgroundLink;

    void StartBatch(std::vector<ServicePtr> services);
    void OnBatchInitialized(Status status);
    void OnBackgroundEvent(bool isEntered);
    void RunPendingEnter();
    void Unsubscribe();

    bool started_ = false;
    CompleteCallback onQueueComplete_;
    ErrorCallback onQueueError_;
    System::Action<> personalDataHandler_;
    System::Action<int> levelHandler_;
    System::Action<> inactivityHandler_;
    std::shared_ptr<BackgroundLink> backgroundLink_;
};

}  // namespace Modules::Advertising

CREAMLINE_DECLARE_TYPE(Modules::Advertising::AdvertisingManager);
