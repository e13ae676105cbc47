/*
 * Keeps parameters in a map per module, keyed by name, so one name can serve two modules without a
 * clash, and hands each out as a copy.
 */
#include "services/ads_analytics/AdAvailabilityParametersLib.h"

#include <fmt/format.h>

#include "framework/core/logging/CustomDebug.h"
#include "runtime/Exceptions.h"

namespace Modules::Advertising {

void AdAvailabilityParametersLib::Add(const AdAvailabilityParameter& parameter) {
    auto& byName = parameters_[parameter.ParameterModule()];
    auto found = byName.find(parameter.ParameterName());
    if (found == byName.end()) {
        byName.emplace(parameter.ParameterName(), parameter);
        return;
    }
    CustomDebug::LogWarning(fmt::format("Update {} placement {} availability",
                                        ToString(parameter.ParameterModule()), parameter.ParameterName()));
    found->second = parameter;
}

// Adds in list order, so of two entries with the same module and name the later one stays.
void AdAvailabilityParametersLib::Add(const std::vector<AdAvailabilityParameter>& parameters) {
    for (const AdAvailabilityParameter& parameter : parameters) Add(parameter);
}

General::Abstraction::AdAvailabilityParameter AdAvailabilityParametersLib::GetAdAvailabilityParameter(
    AdModule module, const std::string& name) const {
    // Uses find because operator[] would insert an empty entry for an unknown module and is not
    // available on a const map.
    auto byName = parameters_.find(module);
    if (byName != parameters_.end()) {
        auto found = byName->second.find(name);
        if (found != byName->second.end()) return found->second;
    }
    throw System::KeyNotFoundException(
        fmt::format("There is no {} availability parameter named '{}'.", ToString(module), name));
}

}  // namespace Modules::Advertising
