/*
 * Reports each change of the local box through ShapeChanged and builds the world box on request.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

Detail::Shape BoxCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 scale = t->lossyScale();
    // Shape::Box takes half extents: size 2 at scale 3 gives 3.
    return Detail::Shape::Box(t->TransformPoint(center_), t->rotation(), Vector3::Scale(size_, scale) * 0.5f);
}

}  // namespace Engine
