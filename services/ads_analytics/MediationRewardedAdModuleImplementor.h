#pragma once

#include <memory>
#include <string>

#include "framework/core/contracts/ObjectMap.h"
#include "kits/mediation/AdInfo.h"
#include "services/ads_analytics/RewardedVideoModuleImplementor.h"
#include "services/ads_analytics/MediationLoadTimes.h"

namespace Modules::Advertising {

class QxMediationSettings;
class PreBidSettings;

// The mediation service's rewarded-video module over the mediation kit's rewarded ad of
// `RewardedId`. Its first load asks the pre-bid kit for a video bid first; a failed load is tried
// again after 2, 4, ... 64 seconds; every close and every display failure starts the next load.
// A granted reward is recorded, and the one hide is raised when the ad closes: Success with
// "watched" or "clicked" after a reward, else Skip with "canceled".
// The service makes it and keeps it; it hears the kit's events from its construction to its
// destruction. Main thread only.
class MediationRewardedAdModuleImplementor : public RewardedVideoModuleImplementor {
public:
    MediationRewardedAdModuleImplementor(Service service, std::shared_ptr<const QxMediationSettings> settings,
                                           std::shared_ptr<const PreBidSettings> preBidSettings);
    ~MediationRewardedAdModuleImplementor() override;

    bool IsVideoAvailable() const override { return isVideoAvailable_; }
    void IsVideoAvailable(bool value) override { isVideoAvailable_ = value; }
    void ShowVideo(const std::string& placementName) override;
    void LoadRewardedAd();

    std::string RewardedId() const;
    int ResponseDelay() const { return times_.ResponseDelay(); }
    int ShowDelay() const { return times_.ShowDelay(); }
    int RetryAttempt() const { return times_.retryAttempt; }

private:
    template <class Module>
    friend void BindFullscreenAdEvents(Kits::Mediation::AdEvents& events, Module* module, bool on);

    void OnLoaded(std::string adUnitId, Kits::Mediation::AdInfo info);
    void OnLoadFailed(std::string adUnitId, Kits::Mediation::ErrorInfo error);
    void OnDisplayed(std::string adUnitId, Kits::Mediation::AdInfo info);
    void OnDisplayFailed(std::string adUnitId, Kits::Mediation::ErrorInfo error, Kits::Mediation::AdInfo info);
    void OnClicked(std::string adUnitId, Kits::Mediation::AdInfo info);
    void OnHidden(std::string adUnitId, Kits::Mediation::AdInfo info);
    void OnRevenuePaid(std::string adUnitId, Kits::Mediation::AdInfo info);
    void OnReceivedReward(std::string adUnitId, Kits::Mediation::AdInfo info);
    void Subscribe(bool on);

    std::shared_ptr<const QxMediationSettings> settings_;
    std::shared_ptr<const PreBidSettings> preBidSettings_;
    MediationLoadTimes times_;
    bool isFirstLoad_ = true;
    bool isVideoAvailable_ = false;
    bool isWatched_ = false;  // a reward was granted during this show
    bool clicked_ = false;
    General::Abstraction::ObjectMap adDataDictionary_ = General::Abstraction::ObjectMap::object();
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);  // told to pre-bid answers and retries
};

}  // namespace Modules::Advertising
