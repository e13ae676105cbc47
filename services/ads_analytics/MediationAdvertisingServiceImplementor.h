#pragma once

#include <string>

#include "services/ads_analytics/AdvertisingServiceBase.h"

namespace Modules::Advertising {

// The ad network service "mediation" over the ad-mediation kit, made by the start-up as the
// first ad service of the advertising settings. Its ad modules come with the kit.
class MediationAdvertisingServiceImplementor : public AdvertisingServiceBase {
public:
    MediationAdvertisingServiceImplementor() = default;

    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return "mediation"; }
};

}  // namespace Modules::Advertising
