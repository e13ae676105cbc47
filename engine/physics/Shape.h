#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine::Detail {

// A collider's volume in world space.
struct Shape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    // Box: the centre, orientation and half-size of an oriented box.
    // Sphere: the centre and radius. Capsule: the segment a..b swept by the radius.
    Vector3 center;
    Quaternion rotation = Quaternion::identity;
    Vector3 halfExtents;
    float radius = 0.0f;
    Vector3 a, b;

    static Shape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static Shape Sphere(Vector3 center, float radius);
    static Shape Capsule(Vector3 a, Vector3 b, float radius);

    // The axis-aligned box around the volume.
    Bounds Aabb() const;
    // Where the ray enters the volume, within maxDistance. A ray that starts inside does not
    // hit. distance and normal (unit, world) are written on a hit.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
    // The nearest point of the volume; the point itself when inside.
    Vector3 ClosestPoint(Vector3 point) const;
    bool OverlapsSphere(Vector3 center, float radius) const;
    bool OverlapsBox(const Shape& box) const;
};

}  // namespace Engine::Detail
