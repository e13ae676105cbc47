#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule along a local axis (direction 0 = x, 1 = y, 2 = z): `height` is the total length
// including both round ends, never less than twice the radius.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const noexcept { return center_; }
    void SetCenter(Vector3 center);
    float radius() const noexcept { return radius_; }
    void SetRadius(float radius);
    float height() const noexcept { return height_; }
    void SetHeight(float height);
    int direction() const noexcept { return direction_; }
    // A direction outside 0..2 is refused with an error.
    void SetDirection(int direction);

    Detail::Shape WorldShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
