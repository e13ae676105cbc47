#pragma once

#include "framework/core/contracts/AdPlacementModel.h"
#include "services/ads_analytics/AdAvailabilityParametersLib.h"
#include "services/ads_analytics/AdPlacement.h"
#include "services/ads_analytics/AdPlacementsController.h"

namespace Modules::Advertising {

// Builds a placement from a settings model: its keys name parameters of the model's module; a
// model naming an existing placement derives from that placement as it stands now. The
// advertising manager uses it for the settings' custom placements; main thread. The library and
// the controller are borrowed and must outlive the builder.
class AdPlacementBuilder {
public:
    AdPlacementBuilder(const AdAvailabilityParametersLib& parametersLib,
                       const AdPlacementsController& placements);

    // Throws KeyNotFoundException for an unknown key, ArgumentException when the named existing
    // placement is missing.
    AdPlacementSpec CreatePlacementSpec(const General::Abstraction::AdPlacementModel& model) const;

private:
    const AdAvailabilityParametersLib& parametersLib_;
    const AdPlacementsController& placements_;
};

}  // namespace Modules::Advertising
