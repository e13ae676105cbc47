/*
 * Stores each placement as a shared pointer to a constant spec, so a replacement swaps the pointer
 * and holders of the old spec keep a valid one. The availability check looks for the exact name,
 * then falls back to the module's default placement and stores the derived result under the
 * requested name. From then on GetPlacement finds that name too.
 */
#include "services/ads_analytics/AdPlacementsController.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/contracts/AdPlacementType.h"

namespace Modules::Advertising {

void AdPlacementsController::AddPlacement(AdPlacementSpec spec) {
    // Module and name are copied out before the spec is moved from, because the order in which the
    // arguments below are evaluated is unspecified.
    const AdModule module = spec.PlacementModule();
    std::string name = spec.PlacementName();
    placements_[module].insert_or_assign(std::move(name),
                                         std::make_shared<const AdPlacementSpec>(std::move(spec)));
}

std::shared_ptr<const AdPlacementSpec> AdPlacementsController::GetPlacement(AdModule module,
                                                                            const std::string& name) const {
    auto byName = placements_.find(module);
    if (byName == placements_.end()) return nullptr;
    auto found = byName->second.find(name);
    return found != byName->second.end() ? found->second : nullptr;
}

bool AdPlacementsController::IsAdModuleByPlacementAvailable(AdModule module, const std::string& name) {
    auto byName = placements_.find(module);
    if (byName == placements_.end() || byName->second.empty()) {
        Engine::Debug::LogError(fmt::format("Can't find {} placement for {}", ToString(module), name));
        return false;
    }
    std::shared_ptr<const AdPlacementSpec> spec;
    if (auto found = byName->second.find(name); found != byName->second.end()) {
        spec = found->second;
    } else {
        if (module == AdModule::Interstitial) {
            Engine::Debug::LogWarning(
                fmt::format("Can't find {} placement for {}. Default placements configuration will be used",
                            ToString(module), name));
        }
        auto fallback = byName->second.find(General::Abstraction::AdPlacementType::DefaultPlacement);
        if (fallback == byName->second.end()) {
            Engine::Debug::LogError(fmt::format("Can't find {} placement for {}", ToString(module),
                                                General::Abstraction::AdPlacementType::DefaultPlacement));
            return false;
        }
        // The derived spec adds no parameters, so it applies the default's rules under the
        // requested name. Replacing the default later does not change it; AddPlacement with this
        // name does.
        spec = std::make_shared<const AdPlacementSpec>(
            name, *fallback->second, std::vector<AdPlacementSpec::AdAvailabilityParameter>{});
        byName->second.emplace(name, spec);
    }
    // The rules receive the requested name even when they come from the default, so they can tell
    // placements apart.
    return spec->IsAvailable(name);
}

}  // namespace Modules::Advertising
