#pragma once

#include <string>

namespace Kits::AnalyticsPlatform {

// The answer of the analytics platform's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The value's name ("Available", "UnavailableMissing", ...).
std::string ToString(DependencyStatus status);

}  // namespace Kits::AnalyticsPlatform
