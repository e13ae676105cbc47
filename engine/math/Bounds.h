#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Axis-aligned box: centre and half-size. Boxes and points on the surface count as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMin(Vector3 m) { SetMinMax(m, max()); }
    void SetMax(Vector3 m) { SetMinMax(min(), m); }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows to hold the point (or the other box).
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    // Grows the size by amount on every axis (the extents by half of it).
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    // The nearest point of the box (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const { return Vector3::Max(min(), Vector3::Min(max(), point)); }
    // Squared distance from the box; 0 inside.
    float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

    // Whether the ray meets the box. distance is where it enters: negative when the origin is inside.
    bool IntersectRay(const Ray& ray) const {
        float distance = 0.0f;
        return IntersectRay(ray, distance);
    }
    bool IntersectRay(const Ray& ray, float& distance) const;

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
    // "Center: (x, y, z), Extents: (x, y, z)"
    std::string ToString() const { return "Center: " + center.ToString() + ", Extents: " + extents.ToString(); }
};

// Writes ToString() (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Bounds& value);

}  // namespace Engine
