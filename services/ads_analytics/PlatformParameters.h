#pragma once

#include <vector>

#include "framework/core/contracts/ObjectMap.h"
#include "kits/analytics_platform/PlatformParameter.h"

namespace Modules::Insight {

// The analytics-platform kit's parameters of an event map, one per entry in map order: a whole
// number as an integer parameter, a real number as a real parameter, anything else as its text
// (no value "null", booleans "True" and "False", texts as they are). The map holds every whole
// number as 64 bits and every real one as a double. A map that is no object gives none.
std::vector<Kits::AnalyticsPlatform::PlatformParameter> ToPlatformParameters(
    const General::Abstraction::ObjectMap& data);

}  // namespace Modules::Insight
