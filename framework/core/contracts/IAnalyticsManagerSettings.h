#pragma once

#include <memory>
#include <vector>

#include "framework/core/contracts/IAnalyticsService.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// The analytics back ends the analytics processor starts.
class IAnalyticsManagerSettings {
public:
    virtual ~IAnalyticsManagerSettings() = default;
    virtual const std::vector<std::shared_ptr<IAnalyticsService>>& Services() const = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAnalyticsManagerSettings);
