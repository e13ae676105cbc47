#pragma once

// The gameplay nozzle as a template: the valve on the root, the moving part with its press
// animation, the cream emitter at the moving part's tip, the particles, the skin's spawn point
// and the cream mesh object (a child of the root placed at the world origin, since the mesh is
// built in world coordinates). Its values are the gameplay scene's authored NozzleData
// (Resources/Gameplay/Nozzle.json), the code defaults where the asset is missing. The gameplay
// room builds one per level. Main thread only.

#include "engine/math/Vector3.h"
#include "engine/resources/SettingsRecord.h"
#include "game/gameplay/SupplyAnimationValues.h"

namespace Engine {
class GameObject;
}

namespace Code {

class Valve;

struct NozzleData {
    static constexpr const char* kResourcePath = "Gameplay/Nozzle";

    // The moving part's world position, and the emitter's offset below it.
    Engine::Vector3 position{0.0f, 1.6f, 0.0f};
    Engine::Vector3 tipOffset{0.0f, -0.4f, 0.0f};
    // The emitter.
    float speed = 0.5f;
    float newLayerPeriod = 0.5f;
    float gravity = 0.1f;
    float strFunction = 0.65f;
    // The press animation.
    SupplyAnimationValues press;
};
CREAMLINE_SETTINGS_RECORD(NozzleData, position, tipOffset, speed, newLayerPeriod, gravity, strFunction, press)

class NozzleTemplate {
public:
    // Builds the nozzle under root from the authored values; answers its valve.
    static Valve* Build(Engine::GameObject& root);
    static Valve* Build(Engine::GameObject& root, const NozzleData& data);
};

}  // namespace Code
