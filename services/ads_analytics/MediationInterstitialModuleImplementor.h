#pragma once

#include <memory>
#include <string>

#include "framework/core/contracts/ObjectMap.h"
#include "kits/mediation/AdInfo.h"
#include "services/ads_analytics/InterstitialModuleImplementor.h"
#include "services/ads_analytics/MediationLoadTimes.h"

namespace Modules::Advertising {

class QxMediationSettings;
class PreBidSettings;

// The mediation service's interstitial module over the mediation kit's interstitial of
// `InterstitialId`. Its first load asks the pre-bid kit for a bid first; a failed load is tried
// again after 2, 4, ... 64 seconds; every close and every display failure starts the next load.
// The service makes it and keeps it; it hears the kit's events from its construction to its
// destruction. Main thread only.
class MediationInterstitialModuleImplementor : public InterstitialModuleImplementor {
public:
    MediationInterstitialModuleImplementor(Service service, std::shared_ptr<const QxMediationSettings> settings,
                                           std::shared_ptr<const PreBidSettings> preBidSettings);
    ~MediationInterstitialModuleImplementor() override;

    bool IsInterstitialAvailable() const override { return isInterstitialAvailable_; }
    void IsInterstitialAvailable(bool value) override { isInterstitialAvailable_ = value; }
    void ShowInterstitial(const std::string& placementName) override;
    void LoadInterstitial();

    std::string InterstitialId() const;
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
    void Subscribe(bool on);

    std::shared_ptr<const QxMediationSettings> settings_;
    std::shared_ptr<const PreBidSettings> preBidSettings_;
    MediationLoadTimes times_;
    bool isFirstLoad_ = true;
    bool isInterstitialAvailable_ = false;
    bool clicked_ = false;
    General::Abstraction::ObjectMap adDataDictionary_ = General::Abstraction::ObjectMap::object();
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);  // told to pre-bid answers and retries
};

}  // namespace Modules::Advertising
