#pragma once

#include <memory>
#include <string>

#include "framework/core/contracts/IAdvertisingService.h"

namespace Modules::Advertising {

// One started ad network service as a controller uses it: the service, its implementor of the
// controller's kind, and the ad unit id of its last successful load (empty before one).
template <class T>
struct AdvertisingServiceInfo {
    std::shared_ptr<General::Abstraction::IAdvertisingService> advertisingService;
    std::shared_ptr<T> controlledElement;
    std::string unitId;
};

}  // namespace Modules::Advertising
