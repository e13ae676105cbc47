/*
 * Flattens vectors and sets world scales, logging a missing transform before the engine extension
 * is called.
 */
#include "game/shell/ExtensionsBaseTransforms.h"

#include "engine/Debug.h"
#include "framework/core/extensions/EngineClassesExtension.h"

namespace Tarv::ExtensionsBase {

Engine::Vector2 XZ(Engine::Vector3 vector) { return Engine::Vector2(vector.x, vector.z); }

void SetGlobalScale(Engine::Transform* transform, Engine::Vector3 scale) {
    if (transform == nullptr) {
        Engine::Debug::LogError("SetGlobalScale: no transform");
        return;
    }
    Modules::General::EngineClassesExtension::SetGlobalScale(transform, scale);
}

// Leaves the null check to the version above. Scale (2, 1, 3) with globalscale (0.5, 4, 1) gives a
// world scale of (1, 4, 3).
void SetGlobalScale(Engine::Transform* transform, Engine::Vector3 scale, Engine::Vector3 globalscale) {
    SetGlobalScale(transform, Engine::Vector3(scale.x * globalscale.x, scale.y * globalscale.y, scale.z * globalscale.z));
}

}  // namespace Tarv::ExtensionsBase
