#pragma once

#include <string>
#include <utility>

#include "framework/core/contracts/AdModule.h"
#include "runtime/Delegate.h"

namespace Modules::General::Abstraction {

// A named availability rule of one ad kind.
class AdAvailabilityParameter {
public:
    using Predicate = System::Func<bool, const std::string&>;

    AdAvailabilityParameter(AdModule module, std::string name, Predicate predicate, int priority = 0)
        : parameterModule_(module), parameterName_(std::move(name)), priority_(priority), predicate_(std::move(predicate)) {}

    AdModule ParameterModule() const { return parameterModule_; }
    const std::string& ParameterName() const { return parameterName_; }
    int Priority() const { return priority_; }

    // The predicate's answer for the placement; a rule built without a predicate allows nothing.
    bool IsAvailable(const std::string& placement) const { return !predicate_.IsEmpty() && predicate_(placement); }

private:
    AdModule parameterModule_;
    std::string parameterName_;
    int priority_;
    Predicate predicate_;
};

}  // namespace Modules::General::Abstraction
