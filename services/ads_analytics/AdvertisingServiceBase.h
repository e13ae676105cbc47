#pragma once

#include <memory>
#include <vector>

#include "framework/core/contracts/IAdvertisingService.h"
#include "framework/core/contracts/IEventAds.h"
#include "services/ads_analytics/InitializesAtOnce.h"

namespace Modules::Advertising {

// What the game's ad network services share until their kits arrive: no ad modules, and a start
// that reports Success at once.
class AdvertisingServiceBase
    : public General::ServicesInitialization::InitializesAtOnce<General::Abstraction::IAdvertisingService> {
public:
    const std::vector<std::shared_ptr<IEventAds>>& SupportedAdsModules() const override { return modules_; }

protected:
    AdvertisingServiceBase() = default;

private:
    std::vector<std::shared_ptr<IEventAds>> modules_;
};

}  // namespace Modules::Advertising
