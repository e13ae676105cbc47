#pragma once

#include "services/ads_analytics/AdAvailabilityParametersLib.h"
#include "services/ads_analytics/AdPlacementsController.h"
#include "services/ads_analytics/IAdRulesFacts.h"

namespace Modules::Advertising {

// The advertising manager's built-in availability parameters and placements, added in their
// fixed order. The base manager fills its part (the "Default" parameters and placements of the
// three modules, and the cross-promotion availability); the manager then adds the rules that
// need the game's facts and AB data. The rules keep pointers to the facts and the placements
// controller, which must outlive them. Main thread.
class PreDefinedAdRules {
public:
    static void FillBaseAvailabilityParameters(AdAvailabilityParametersLib& lib, IAdRulesFacts& facts);
    static void FillAvailabilityParameters(AdAvailabilityParametersLib& lib, IAdRulesFacts& facts);

    // Needs the base parameters in the library.
    static void FillBasePlacements(AdPlacementsController& placements,
                                   const AdAvailabilityParametersLib& lib);
    // Needs every built-in parameter in the library.
    static void FillPlacements(AdPlacementsController& placements, const AdAvailabilityParametersLib& lib,
                               IAdRulesFacts& facts);

    // The cross-promotion placement exists and is available.
    static bool IsCrossPromoAvailable(const AdPlacementsController& placements);
};

}  // namespace Modules::Advertising
