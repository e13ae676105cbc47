#pragma once

#include <string>

#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/ICrossPromoAdvertisingAbTestData.h"
#include "services/ads_analytics/IInGameAdvertisingAbTestData.h"

namespace Modules::Advertising {

// What the built-in availability rules read of the advertising manager, at the moment of each
// check. The advertising manager implements it; its members throw where the manager's facts
// are missing (before Initialize, or without cross-promotion data). Main thread.
class IAdRulesFacts {
public:
    using AdModule = General::Abstraction::AdModule;

    virtual ~IAdRulesFacts() = default;

    virtual bool IsFullScreenAdShowing() const = 0;
    // The module's lock list is not empty.
    virtual bool IsAdLocked(AdModule module) const = 0;
    // Some banner service has a banner for the placement (the banner controller's search).
    virtual bool IsBannerLoaded(const std::string& placement) = 0;
    // Some rewarded-video service has a video loaded.
    virtual bool IsRewardedVideoLoaded() = 0;
    // No full-screen ad, interstitials not locked, and a cross-promotion service has an ad.
    virtual bool IsCrossPromoInterstitialAvailable(const std::string& placement) = 0;
    virtual bool IsInterstitialDelayEnded() const = 0;
    virtual int CurrentPlayerLevel() const = 0;
    virtual bool IsPersonalDataDeleted() const = 0;
    // Seconds without a touch; 0 when there is no inactivity timer.
    virtual float InactivityTime() const = 0;
    virtual bool ForceShowInactivityInterstitial() const = 0;
    // Interstitials shown successfully during this run.
    virtual int InterstitialTimesShown() const = 0;
    virtual const IInGameAdvertisingAbTestData& InGameAbTestData() const = 0;
    virtual bool HasCrossPromoAbTestData() const = 0;
    virtual const General::Abstraction::ICrossPromoAdvertisingAbTestData& CrossPromoAbTestData() const = 0;
    // The cross-promotion controller's daily reset, and its count of today's interstitials.
    virtual void UpdateCrossPromoDailyData() = 0;
    virtual int CrossPromoInterstitialsShownToday() const = 0;
};

}  // namespace Modules::Advertising
