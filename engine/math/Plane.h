#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Plane of points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through three points; the normal follows the left-hand rule a -> b -> c.
    Plane(Vector3 a, Vector3 b, Vector3 c)
        : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

    void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) { *this = Plane(inNormal, inPoint); }
    void Set3Points(Vector3 a, Vector3 b, Vector3 c) { *this = Plane(a, b, c); }
    void Flip() { normal = -normal, distance = -distance; }
    Plane flipped() const {
        Plane p = *this;
        p.Flip();
        return p;
    }
    void Translate(Vector3 translation) { distance += Vector3::Dot(normal, translation); }

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(Vector3 a, Vector3 b) const {
        float da = GetDistanceToPoint(a);
        float db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }

    // Distance along the ray to the plane. False when the ray is parallel (enter 0) or the plane
    // lies behind the origin (enter is then the negative distance).
    bool Raycast(const Ray& ray, float& enter) const {
        float along = Vector3::Dot(ray.direction, normal);
        float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }

    // "(normal:(x, y, z), distance:d)"
    std::string ToString() const;
};

// Writes ToString() (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Plane& value);

}  // namespace Engine
