/*
 * Turns a sphere's local centre and radius into a world-space shape, and calls ShapeChanged
 * whenever either is set.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

namespace {

float MaxAbs(float a, float b) { return Mathf::Max(std::fabs(a), std::fabs(b)); }

}  // namespace

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Detail::Shape SphereCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    // A scale of (1,-3,2) with radius 0.5 gives 1.5; without absolute values the mirrored axis
    // would be ignored.
    return Detail::Shape::Sphere(t->TransformPoint(center_), radius_ * MaxAbs(MaxAbs(s.x, s.y), s.z));
}

}  // namespace Engine
