#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// An oriented box: `center` and `size` in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 center() const noexcept { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const noexcept { return size_; }
    void SetSize(Vector3 size);

    Detail::Shape WorldShape() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace Engine
