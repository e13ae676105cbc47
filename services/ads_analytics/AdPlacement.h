#pragma once

#include <string>
#include <vector>

#include "framework/core/contracts/AdAvailabilityParameter.h"
#include "framework/core/contracts/AdModule.h"
#include "runtime/Delegate.h"

namespace Modules::Advertising {

// The rules of one ad placement: availability parameters, evaluated in ascending priority (equal
// priorities in the order given) until one says no, then the optional checker. A derived
// placement copies its base as the base stands when it is made: later changes to the base do
// not reach it. Its checker answers the conjunction of its own checker and the base's, and
// always evaluates both. Immutable once made; main thread.
class AdPlacementSpec {
public:
    using AdModule = General::Abstraction::AdModule;
    using AdAvailabilityParameter = General::Abstraction::AdAvailabilityParameter;
    using Checker = System::Func<bool, const std::string&>;

    AdPlacementSpec(AdModule module, std::string name, std::vector<AdAvailabilityParameter> parameters,
                    Checker checker = {});
    AdPlacementSpec(std::string name, const AdPlacementSpec& base,
                    std::vector<AdAvailabilityParameter> parameters, Checker checker = {});

    AdModule PlacementModule() const { return placementModule_; }
    const std::string& PlacementName() const { return placementName_; }
    const std::vector<AdAvailabilityParameter>& AdAvailabilityParameters() const { return parameters_; }
    // Empty when the placement has no checker.
    const Checker& PlacementAvailabilityChecker() const { return checker_; }

    bool IsAvailable(const std::string& placement) const;

private:
    void SortByPriority();

    AdModule placementModule_;
    std::string placementName_;
    std::vector<AdAvailabilityParameter> parameters_;
    Checker checker_;
};

}  // namespace Modules::Advertising
