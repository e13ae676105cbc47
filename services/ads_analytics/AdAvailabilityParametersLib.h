#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/core/contracts/AdAvailabilityParameter.h"
#include "framework/core/contracts/AdModule.h"

namespace Modules::Advertising {

// The advertising manager's availability parameters by module and name, filled once while the
// manager initializes (built-in ones first, then the settings' custom ones) and read by the
// placement builder. A parameter added under a name that is taken replaces the old one, with a
// debug-log warning. Main thread.
class AdAvailabilityParametersLib {
public:
    using AdModule = General::Abstraction::AdModule;
    using AdAvailabilityParameter = General::Abstraction::AdAvailabilityParameter;

    void Add(const AdAvailabilityParameter& parameter);
    void Add(const std::vector<AdAvailabilityParameter>& parameters);

    // Throws KeyNotFoundException for a module or name that is not present.
    AdAvailabilityParameter GetAdAvailabilityParameter(AdModule module, const std::string& name) const;

private:
    std::map<AdModule, std::map<std::string, AdAvailabilityParameter>> parameters_;
};

}  // namespace Modules::Advertising
