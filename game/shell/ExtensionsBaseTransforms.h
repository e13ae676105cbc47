#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

// Transform helpers of the base code. Main thread only.
namespace Tarv::ExtensionsBase {

// (x, z) of a 3D vector.
Engine::Vector2 XZ(Engine::Vector3 vector);

// Sets the local scale so that the world scale becomes `scale`, whatever the local scale was
// before (the engine extension's rule: reset to one, then divide by the world scale). A missing
// transform is logged and left.
void SetGlobalScale(Engine::Transform* transform, Engine::Vector3 scale);
// The same for the world scale scale × globalscale, component by component.
void SetGlobalScale(Engine::Transform* transform, Engine::Vector3 scale, Engine::Vector3 globalscale);

}  // namespace Tarv::ExtensionsBase
