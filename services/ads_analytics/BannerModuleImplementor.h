#pragma once

#include "services/ads_analytics/EventAdsImplementor.h"
#include "services/ads_analytics/IBanner.h"

namespace Modules::Advertising {

// Base of an ad network's banner module. ShowBanner hands the banner to the network kit;
// HideBanner removes it and raises the hide event (Success, placement "banner", "watched").
class BannerModuleImplementor : public EventAdsImplementor, public IBanner {
public:
    explicit BannerModuleImplementor(Service advertisingService);

    General::Abstraction::AdModule AdModule() const override;
};

}  // namespace Modules::Advertising
