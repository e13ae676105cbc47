#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/contracts/IInitializable.h"
#include "runtime/Type.h"

namespace Modules::Advertising {
class IEventAds;
}

namespace Modules::General::Abstraction {

// One ad network service, started by the advertising manager's batch.
class IAdvertisingService : public virtual ServicesInitialization::IInitializable {
public:
    virtual bool IsSupportedByCurrentPlatform() const = 0;
    virtual std::string ServiceName() const = 0;
    // The event contracts of the ad modules it serves.
    virtual const std::vector<std::shared_ptr<Advertising::IEventAds>>& SupportedAdsModules() const = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAdvertisingService);
