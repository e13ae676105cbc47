#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"

namespace Engine {

namespace Detail {
class PhysicsWorld;
}

// A volume that ray casts and overlap queries find. Its world shape follows the object's
// transform (position, rotation and scale); its tag and layer are its object's. Only enabled
// colliders on active objects take part; destroyed ones never do.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const noexcept { return isTrigger_; }
    void SetIsTrigger(bool trigger) noexcept { isTrigger_ = trigger; }

    // The world axis-aligned box around the volume.
    Bounds bounds() const;
    // The nearest point of the volume to `position` (the position itself when inside).
    Vector3 ClosestPoint(Vector3 position) const;
    Vector3 ClosestPointOnBounds(Vector3 position) const;
    // This collider alone, whatever its layer or trigger flag.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The volume in world space, from the current transform.
    virtual Detail::Shape WorldShape() const = 0;

protected:
    Collider() = default;
    Collider(const Collider& other);

    void OnEnable() override;
    void OnDisable() override;
    // Setters of the shape's values call this so queries pick up the change.
    void ShapeChanged();

private:
    friend class Detail::PhysicsWorld;

    int proxy_ = -1;
    bool isTrigger_ = false;
};

}  // namespace Engine
