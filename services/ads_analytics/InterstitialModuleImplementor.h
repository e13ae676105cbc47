#pragma once

#include "services/ads_analytics/EventAdsImplementor.h"
#include "services/ads_analytics/IInterstitial.h"

namespace Modules::Advertising {

// Base of an ad network's interstitial module. After ShowInterstitial it raises started, then
// show (Success, or Error and nothing more), and once the ad closes one hide with Skip and
// "clicked" or "watched".
class InterstitialModuleImplementor : public EventAdsImplementor, public IInterstitial {
public:
    explicit InterstitialModuleImplementor(Service advertisingService);

    General::Abstraction::AdModule AdModule() const override;
};

}  // namespace Modules::Advertising
