#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Kits::AnalyticsPlatform {

// One parameter of an analytics-platform event: a whole number, a real number or a text.
struct PlatformParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;

    bool operator==(const PlatformParameter&) const = default;
};

}  // namespace Kits::AnalyticsPlatform
