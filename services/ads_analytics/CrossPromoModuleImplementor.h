#pragma once

#include "services/ads_analytics/EventAdsImplementor.h"
#include "services/ads_analytics/ICrossPromo.h"

namespace Modules::Advertising {

// Base of a cross-promotion network's interstitial module; its module is Interstitial.
class CrossPromoModuleImplementor : public EventAdsImplementor, public ICrossPromo {
public:
    explicit CrossPromoModuleImplementor(Service advertisingService);

    General::Abstraction::AdModule AdModule() const override;
};

}  // namespace Modules::Advertising
