#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vector3 center() const noexcept { return center_; }
    void SetCenter(Vector3 center);
    float radius() const noexcept { return radius_; }
    void SetRadius(float radius);

    Detail::Shape WorldShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace Engine
