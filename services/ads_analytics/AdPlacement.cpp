/*
 * Merges and sorts a placement's rules once, at construction, so that IsAvailable only has to walk
 * the list and then ask the checker.
 */
#include "services/ads_analytics/AdPlacement.h"

#include <algorithm>
#include <utility>

namespace Modules::Advertising {

AdPlacementSpec::AdPlacementSpec(AdModule module, std::string name,
                                 std::vector<AdAvailabilityParameter> parameters, Checker checker)
    : placementModule_(module),
      placementName_(std::move(name)),
      parameters_(std::move(parameters)),
      checker_(std::move(checker)) {
    SortByPriority();
}

AdPlacementSpec::AdPlacementSpec(std::string name, const AdPlacementSpec& base,
                                 std::vector<AdAvailabilityParameter> parameters, Checker checker)
    : placementModule_(base.placementModule_),
      placementName_(std::move(name)),
      parameters_(std::move(parameters)) {
    // Own parameters go in front of the base's, and the stable sort keeps that order among equal
    // priorities: own 5 and 1 with a base 5 give 1, own 5, base 5.
    parameters_.insert(parameters_.end(), base.parameters_.begin(), base.parameters_.end());
    SortByPriority();
    // Captures copies of both checkers, not the base, so the base may be destroyed afterwards. An
    // empty checker counts as yes, so two empty ones still yield a checker, which answers true.
    checker_ = Checker([own = std::move(checker), inherited = base.checker_](const std::string& placement) {
        const bool ownAnswer = own.IsEmpty() || own(placement);
        const bool inheritedAnswer = inherited.IsEmpty() || inherited(placement);
        return ownAnswer && inheritedAnswer;
    });
}

bool AdPlacementSpec::IsAvailable(const std::string& placement) const {
    for (const AdAvailabilityParameter& parameter : parameters_) {
        if (!parameter.IsAvailable(placement)) return false;
    }
    return checker_.IsEmpty() || checker_(placement);
}

void AdPlacementSpec::SortByPriority() {
    std::stable_sort(parameters_.begin(), parameters_.end(),
                     [](const AdAvailabilityParameter& a, const AdAvailabilityParameter& b) {
                         return a.Priority() < b.Priority();
                     });
}

}  // namespace Modules::Advertising
