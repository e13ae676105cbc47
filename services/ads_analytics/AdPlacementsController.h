#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/core/contracts/AdModule.h"
#include "services/ads_analytics/AdPlacement.h"

namespace Modules::Advertising {

// The advertising manager's placements by module and name, and the answer to "may this module
// show at this placement". A name the module does not know is served by a copy of the module's
// "Default" placement, made on first use and kept (an interstitial name also gets one warning in
// the engine log then, since interstitial names are meant to be known); a module without
// "Default", or without placements, answers false with an error in the log. Main thread.
class AdPlacementsController {
public:
    using AdModule = General::Abstraction::AdModule;

    // Adds the placement, replacing one of the same module and name.
    void AddPlacement(AdPlacementSpec spec);
    // Null when there is none.
    std::shared_ptr<const AdPlacementSpec> GetPlacement(AdModule module, const std::string& name) const;

    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& name);

private:
    std::map<AdModule, std::map<std::string, std::shared_ptr<const AdPlacementSpec>>> placements_;
};

}  // namespace Modules::Advertising
