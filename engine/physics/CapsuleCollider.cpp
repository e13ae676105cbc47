/*
 * Turns a capsule's local centre, radius, height and axis into a world-space segment with a
 * radius, and reports accepted setter changes through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

float MaxAbs(float a, float b) { return Mathf::Max(std::fabs(a), std::fabs(b)); }

}  // namespace

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Debug::LogError("A capsule's direction is 0 (x), 1 (y) or 2 (z), not " + std::to_string(direction));
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

Detail::Shape CapsuleCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    float along = std::fabs(s[direction_]);
    // The larger of the two scales across the axis sets the thickness, so the capsule stays round:
    // scale (1, 2, 3) along y uses 3.
    float across = MaxAbs(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    float radius = std::fabs(radius_) * across;
    // Keeping half at or above the radius stops segment from going negative; a shorter capsule
    // becomes a sphere. The default values at scale 1 give half 1, radius 0.5 and segment 0.5.
    float half = Mathf::Max(std::fabs(height_) * along * 0.5f, radius);
    Vector3 axis;
    axis[direction_] = 1.0f;
    Vector3 worldAxis = t->rotation() * axis;
    Vector3 c = t->TransformPoint(center_);
    float segment = half - radius;
    return Detail::Shape::Capsule(c - worldAxis * segment, c + worldAxis * segment, radius);
}

}  // namespace Engine
