/*
 * Resolves the layer number by name and, when the lookup finds none, registers layer 8 under that
 * name.
 */
#include "game/gameplay/GameplayLayers.h"

#include "engine/physics/LayerMask.h"
#include "game/gameplay/GameplayController.h"

namespace Code {

int GameplayLayers::Name() {
    const int named = Engine::LayerMask::NameToLayer(GameplayController::kRaycastLayer);
    if (named >= 0) return named;
    Engine::LayerMask::SetLayerName(kGameplayLayer, GameplayController::kRaycastLayer);
    return kGameplayLayer;
}

}  // namespace Code
