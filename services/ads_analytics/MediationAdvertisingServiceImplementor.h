#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/contracts/IAdvertisingService.h"
#include "framework/core/contracts/IEventAds.h"
#include "services/ads_analytics/InitializesAtOnce.h"

namespace Modules::Advertising {

class QxMediationSettings;
class PreBidSettings;
class MediationBannerModuleImplementor;
class MediationInterstitialModuleImplementor;
class MediationRewardedAdModuleImplementor;

// The ad network service "mediation" over the ad-mediation kit, made by the start-up as the
// first ad service of the advertising settings. It offers a module for each of banner,
// interstitial and rewarded video that is enabled and has an ad unit id; without its settings
// asset it offers none (logged as an error). Initialize starts the loads (interstitial, rewarded,
// banner) and reports Success. Main thread only.
class MediationAdvertisingServiceImplementor
    : public General::ServicesInitialization::InitializesAtOnce<General::Abstraction::IAdvertisingService> {
public:
    // Over the settings assets of the resource store.
    MediationAdvertisingServiceImplementor();
    // A null `settings` stands for a missing asset.
    MediationAdvertisingServiceImplementor(std::shared_ptr<const QxMediationSettings> settings,
                                           std::shared_ptr<const PreBidSettings> preBidSettings);
    ~MediationAdvertisingServiceImplementor() override;

    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return "mediation"; }
    const std::vector<std::shared_ptr<IEventAds>>& SupportedAdsModules() const override { return modules_; }
    // Sets the kit's user-consent flag.
    void SetUserConsent(bool consent) override;
    void Initialize() override;

    MediationBannerModuleImplementor* Banner() const { return banner_.get(); }
    MediationInterstitialModuleImplementor* Interstitial() const { return interstitial_.get(); }
    MediationRewardedAdModuleImplementor* Rewarded() const { return rewarded_.get(); }

private:
    std::vector<std::shared_ptr<IEventAds>> modules_;
    std::shared_ptr<MediationBannerModuleImplementor> banner_;
    std::shared_ptr<MediationInterstitialModuleImplementor> interstitial_;
    std::shared_ptr<MediationRewardedAdModuleImplementor> rewarded_;
};

}  // namespace Modules::Advertising
