#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A 2D box collider: `size` and `offset` (of the box's centre) in the object's local space. It
// holds its shape only; the 3D physics world does not see it.
class BoxCollider2D : public Component {
public:
    Vector2 size() const noexcept { return size_; }
    void SetSize(Vector2 size) noexcept { size_ = size; }
    Vector2 offset() const noexcept { return offset_; }
    void SetOffset(Vector2 offset) noexcept { offset_ = offset; }

private:
    Vector2 size_ = Vector2::one;
    Vector2 offset_;
};

}  // namespace Engine
