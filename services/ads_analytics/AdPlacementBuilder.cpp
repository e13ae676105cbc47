/*
 * Resolves a settings model's keys to parameters first, then makes either a standalone placement
 * or one derived from a placement the controller already holds. The result is returned, not added
 * to the controller. A model can therefore derive from another model's placement only if that one
 * was built and added before it.
 */
#include "services/ads_analytics/AdPlacementBuilder.h"

#include <vector>

#include <fmt/format.h>

#include "runtime/Exceptions.h"

namespace Modules::Advertising {

AdPlacementBuilder::AdPlacementBuilder(const AdAvailabilityParametersLib& parametersLib,
                                       const AdPlacementsController& placements)
    : parametersLib_(parametersLib), placements_(placements) {}

AdPlacementSpec AdPlacementBuilder::CreatePlacementSpec(
    const General::Abstraction::AdPlacementModel& model) const {
    std::vector<AdPlacementSpec::AdAvailabilityParameter> parameters;
    parameters.reserve(model.AvailabilityParametersKeys().size());
    for (const std::string& key : model.AvailabilityParametersKeys()) {
        parameters.push_back(parametersLib_.GetAdAvailabilityParameter(model.PlacementModule(), key));
    }
    const std::optional<std::string>& existing = model.ExistedPlacementName();
    // An absent name and an empty one both mean that there is no base.
    if (!existing || existing->empty()) {
        return AdPlacementSpec(model.PlacementModule(), model.PlacementName(), std::move(parameters),
                               model.PlacementAvailabilityChecker());
    }
    // The base is searched in the model's own module, so a banner model cannot derive from an
    // interstitial placement.
    auto base = placements_.GetPlacement(model.PlacementModule(), *existing);
    if (!base) {
        throw System::ArgumentException(fmt::format("{} placement with name {} doesn't exist",
                                                    ToString(model.PlacementModule()), *existing));
    }
    return AdPlacementSpec(model.PlacementName(), *base, std::move(parameters),
                           model.PlacementAvailabilityChecker());
}

}  // namespace Modules::Advertising
