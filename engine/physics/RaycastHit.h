#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    Vector3 point;
    // The surface normal at the point, unit length, facing the ray's side.
    Vector3 normal;
    // From the ray's origin to the point.
    float distance = 0.0f;
    Ref<Collider> collider;

    // The hit collider's transform, or nullptr once it is destroyed.
    Transform* transform() const;
};

// Whether queries report trigger colliders: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace Engine
