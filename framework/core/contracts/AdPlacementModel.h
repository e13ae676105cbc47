#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/contracts/AdModule.h"
#include "runtime/Delegate.h"

namespace Modules::General::Abstraction {

// One ad placement as the advertising manager knows it. The constructors store their arguments
// and nothing else.
class AdPlacementModel {
public:
    using Checker = System::Func<bool, const std::string&>;

    AdPlacementModel(AdModule module, std::string name, std::vector<std::string> keys, Checker checker)
        : placementModule_(module),
          placementName_(std::move(name)),
          availabilityParametersKeys_(std::move(keys)),
          placementAvailabilityChecker_(std::move(checker)) {}

    AdPlacementModel(AdModule module, std::string name, std::string existedName, std::vector<std::string> keys,
                     Checker checker)
        : placementModule_(module),
          placementName_(std::move(name)),
          existedPlacementName_(std::move(existedName)),
          availabilityParametersKeys_(std::move(keys)),
          placementAvailabilityChecker_(std::move(checker)) {}

    AdModule PlacementModule() const { return placementModule_; }
    const std::string& PlacementName() const { return placementName_; }
    // The placement whose rules this one reuses; absent with the first constructor.
    const std::optional<std::string>& ExistedPlacementName() const { return existedPlacementName_; }
    const std::vector<std::string>& AvailabilityParametersKeys() const { return availabilityParametersKeys_; }
    // May be empty: an empty checker puts no extra restriction on the placement.
    const Checker& PlacementAvailabilityChecker() const { return placementAvailabilityChecker_; }

private:
    AdModule placementModule_;
    std::string placementName_;
    std::optional<std::string> existedPlacementName_;
    std::vector<std::string> availabilityParametersKeys_;
    Checker placementAvailabilityChecker_;
};

}  // namespace Modules::General::Abstraction
