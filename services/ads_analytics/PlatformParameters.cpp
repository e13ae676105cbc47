/*
 * Turns an event's map into typed kit parameters by testing each value's kind in turn; the first
 * test that fits decides the parameter's type.
 */
#include "services/ads_analytics/PlatformParameters.h"

#include <cstdint>
#include <limits>
#include <string>

#include "runtime/Number.h"

namespace Modules::Insight {

using Kits::AnalyticsPlatform::PlatformParameter;

std::vector<PlatformParameter> ToPlatformParameters(const General::Abstraction::ObjectMap& data) {
    std::vector<PlatformParameter> parameters;
    if (!data.is_object()) return parameters;
    for (const auto& [key, value] : data.items()) {
        // This test stands before the signed one because is_number_integer also holds for unsigned
        // values, and reading a large one as signed would turn it negative. 9223372036854775807
        // still goes as an integer; 9223372036854775808 goes as text.
        if (value.is_number_unsigned()) {
            const auto whole = value.get<std::uint64_t>();
            if (whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                parameters.push_back({key, static_cast<std::int64_t>(whole)});
            else
                parameters.push_back({key, System::Number::ToString(whole)});
        } else if (value.is_number_integer()) {
            parameters.push_back({key, value.get<std::int64_t>()});
        } else if (value.is_number_float()) {
            parameters.push_back({key, value.get<double>()});
        } else if (value.is_string()) {
            parameters.push_back({key, value.get<std::string>()});
        } else if (value.is_boolean()) {
            parameters.push_back({key, std::string(value.get<bool>() ? "True" : "False")});
        } else {
            // Nulls and nested arrays or objects end up here as their JSON text.
            parameters.push_back({key, value.dump()});
        }
    }
    return parameters;
}

}  // namespace Modules::Insight
