/*
 * Builds world-space boxes, spheres and capsules and answers geometric queries about them. The
 * factory functions fill the fields that belong to one kind and make sizes non-negative, and the
 * queries then switch on that kind. Raycast looks for the point where a ray enters from outside,
 * while ClosestPoint gives back the query point itself when it is already inside. The overlap
 * tests mostly reduce to a squared distance from ClosestPoint compared with a squared radius; two
 * boxes use separating axes instead. Nothing here keeps state between calls.
 */
#include "engine/physics/Shape.h"

#include <cmath>
#include <limits>

namespace Engine::Detail {

namespace {

// Projects p onto the line through a and b and clamps to the ends. For a = (0,0,0), b = (4,0,0), p
// = (6,3,0), t is 24 / 16 = 1.5, clamped to 1, so the result is b.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    // Coincident ends would make the division below 0 / 0.
    if (len2 <= 0.0f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Entry distance of a ray into a sphere, or -1; a ray starting inside gives -1.
float RaySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius) {
    Vector3 m = origin - center;
    // With a unit dir the hit solves t*t + 2*b*t + c = 0, so dir must be normalised. From (0,0,-5)
    // along +z to a unit sphere at the origin, b = -5, c = 24, disc = 1 and the entry is at 4.
    float b = Vector3::Dot(m, dir);
    float c = Vector3::Dot(m, m) - radius * radius;
    if (c <= 0.0f) return -1.0f;
    // The origin is outside by now, so a ray heading away from the centre can never reach the
    // sphere.
    if (b > 0.0f) return -1.0f;
    float disc = b * b - c;
    if (disc < 0.0f) return -1.0f;
    return -b - std::sqrt(disc);
}

float Abs(float v) { return std::fabs(v); }

// Squared distance from p to the oriented box.
float BoxSqrDistance(const Shape& box, Vector3 p) { return (box.ClosestPoint(p) - p).sqrMagnitude(); }

}  // namespace

Shape Shape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    // Raycast and ClosestPoint use -h and h as lower and upper limits, which a negative half-size
    // would swap.
    s.halfExtents = {Abs(halfExtents.x), Abs(halfExtents.y), Abs(halfExtents.z)};
    return s;
}

Shape Shape::Sphere(Vector3 center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = Abs(radius);
    return s;
}

Shape Shape::Capsule(Vector3 a, Vector3 b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    // The midpoint is informative only for a capsule: the queries below work from a, b and radius.
    s.center = (a + b) * 0.5f;
    s.radius = Abs(radius);
    return s;
}

Bounds Shape::Aabb() const {
    Bounds result;
    switch (kind) {
        case Kind::Box: {
            Vector3 ax = rotation * Vector3::right, ay = rotation * Vector3::up, az = rotation * Vector3::forward;
            // Each world axis gathers the absolute share of all three turned box axes. Half-sizes
            // (1,2,3) turned 90 degrees about z give extents (2,1,3).
            Vector3 e{Abs(ax.x) * halfExtents.x + Abs(ay.x) * halfExtents.y + Abs(az.x) * halfExtents.z,
                      Abs(ax.y) * halfExtents.x + Abs(ay.y) * halfExtents.y + Abs(az.y) * halfExtents.z,
                      Abs(ax.z) * halfExtents.x + Abs(ay.z) * halfExtents.y + Abs(az.z) * halfExtents.z};
            result.center = center;
            result.extents = e;
            break;
        }
        case Kind::Sphere:
            result.center = center;
            result.extents = {radius, radius, radius};
            break;
        case Kind::Capsule: {
            Vector3 r{radius, radius, radius};
            result.SetMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
            break;
        }
    }
    return result;
}

bool Shape::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 dir = ray.direction;
    // Rejects a zero direction, since a unit one has squared length 1. The negated comparison also
    // turns away a NaN maxDistance.
    if (dir.sqrMagnitude() < 0.5f || !(maxDistance >= 0.0f)) return false;
    switch (kind) {
        case Kind::Box: {
            // In the box's own frame its faces are axis-aligned. Rotation keeps lengths, so
            // distances found there hold in world space too.
            Quaternion inv = Quaternion::Inverse(rotation);
            Vector3 o = inv * (ray.origin - center);
            Vector3 d = inv * dir;
            // The ray is inside the box where its intervals between the three pairs of faces
            // overlap. From local (-3,0,0) along +x with half-sizes 1, x gives 2 to 4, so distance
            // is 2 and the normal points to -x.
            float tmin = -std::numeric_limits<float>::infinity();
            float tmax = std::numeric_limits<float>::infinity();
            int axis = -1;
            float sign = 0.0f;
            for (int i = 0; i < 3; ++i) {
                float h = halfExtents[i];
                // A ray parallel to this pair of faces never crosses them: it either misses at
                // once or leaves the interval as it is, and the division is avoided.
                if (Abs(d[i]) < 1e-9f) {
                    if (o[i] < -h || o[i] > h) return false;
                    continue;
                }
                float t1 = (-h - o[i]) / d[i];
                float t2 = (h - o[i]) / d[i];
                // A ray going up the axis enters through the -h face.
                float s = d[i] > 0.0f ? -1.0f : 1.0f;
                if (t1 > t2) std::swap(t1, t2);
                // The latest entry decides both the distance and the face whose normal is
                // reported.
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                    sign = s;
                }
                if (t2 < tmax) tmax = t2;
                if (tmin > tmax) return false;
            }
            // A negative tmin means the ray starts inside or the box lies behind it.
            if (axis < 0 || tmin < 0.0f || tmin > maxDistance) return false;
            Vector3 local;
            local[axis] = sign;
            distance = tmin;
            normal = rotation * local;
            return true;
        }
        case Kind::Sphere: {
            float t = RaySphere(ray.origin, dir, center, radius);
            if (t < 0.0f || t > maxDistance) return false;
            distance = t;
            normal = (ray.GetPoint(t) - center).normalized();
            return true;
        }
        case Kind::Capsule: {
            Vector3 origin = ray.origin;
            // This must cover the whole capsule before the parts are tried: an origin inside the
            // body but outside a cap could otherwise report that cap's hidden surface as an entry.
            if ((ClosestOnSegment(a, b, origin) - origin).sqrMagnitude() <= radius * radius) return false;
            float best = std::numeric_limits<float>::infinity();
            // The body: an open cylinder between the end caps.
            Vector3 ba = b - a, oa = origin - a;
            float baba = Vector3::Dot(ba, ba);
            if (baba > 0.0f) {
                float bard = Vector3::Dot(ba, dir), baoa = Vector3::Dot(ba, oa);
                float rdoa = Vector3::Dot(dir, oa), oaoa = Vector3::Dot(oa, oa);
                // Quadratic for the infinite cylinder, multiplied through by baba to avoid
                // dividing by the axis length. For a = (0,0,0), b = (0,2,0), radius 0.5 and a ray
                // from (-3,1,0) along +x, qa = 4, qb = -12, qc = 35 and h = 4, so t = 2.5.
                float qa = baba - bard * bard;
                float qb = baba * rdoa - baoa * bard;
                float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
                float h = qb * qb - qa * qc;
                // qa nears zero when the ray runs along the axis; then only the caps can be
                // entered.
                if (qa > 1e-9f * baba && h >= 0.0f) {
                    float t = (-qb - std::sqrt(h)) / qa;
                    // y is the position along the axis scaled by baba, so 0 to baba lies between
                    // the ends. Hits beyond them are left to the caps.
                    float y = baoa + t * bard;
                    if (t >= 0.0f && y > 0.0f && y < baba) best = t;
                }
            }
            // The end caps.
            for (Vector3 end : {a, b}) {
                // Whole spheres are enough: any part of one buried in the body is reached later
                // than the true entry, so the smallest t wins.
                float t = RaySphere(origin, dir, end, radius);
                if (t >= 0.0f && t < best) best = t;
            }
            if (best == std::numeric_limits<float>::infinity() || best > maxDistance) return false;
            Vector3 p = ray.GetPoint(best);
            distance = best;
            // Measuring from the nearest axis point gives the right normal for both the body and
            // the caps.
            normal = (p - ClosestOnSegment(a, b, p)).normalized();
            return true;
        }
    }
    return false;
}

Vector3 Shape::ClosestPoint(Vector3 point) const {
    switch (kind) {
        case Kind::Box: {
            Vector3 local = Quaternion::Inverse(rotation) * (point - center);
            Vector3 clamped{Mathf::Clamp(local.x, -halfExtents.x, halfExtents.x),
                            Mathf::Clamp(local.y, -halfExtents.y, halfExtents.y),
                            Mathf::Clamp(local.z, -halfExtents.z, halfExtents.z)};
            // Returning the input itself keeps an inside point's distance exactly zero, free of
            // rounding from the two rotations.
            if (clamped.Equals(local)) return point;
            return center + rotation * clamped;
        }
        case Kind::Sphere: {
            Vector3 offset = point - center;
            float d2 = offset.sqrMagnitude();
            // Also catches a point at the centre, where d2 is 0 and the division below would fail.
            if (d2 <= radius * radius) return point;
            return center + offset / std::sqrt(d2) * radius;
        }
        case Kind::Capsule: {
            Vector3 q = ClosestOnSegment(a, b, point);
            Vector3 offset = point - q;
            float d2 = offset.sqrMagnitude();
            if (d2 <= radius * radius) return point;
            return q + offset / std::sqrt(d2) * radius;
        }
    }
    return point;
}

bool Shape::OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const {
    // Touching counts as overlapping, and a centre inside the volume has distance 0.
    return (ClosestPoint(sphereCenter) - sphereCenter).sqrMagnitude() <= sphereRadius * sphereRadius;
}

bool Shape::OverlapsBox(const Shape& box) const {
    switch (kind) {
        case Kind::Sphere:
            return BoxSqrDistance(box, center) <= radius * radius;
        case Kind::Capsule: {
            // The distance from the box along the segment is convex: a golden-section search.
            float lo = 0.0f, hi = 1.0f;
            // This ratio lets every step reuse one of the two earlier samples, so only one new
            // distance is computed. Forty steps shrink the interval to about 4e-9 of its length.
            constexpr float kPhi = 0.6180339887f;
            auto at = [&](float t) { return BoxSqrDistance(box, a + (b - a) * t); };
            float x1 = hi - kPhi * (hi - lo), x2 = lo + kPhi * (hi - lo);
            float f1 = at(x1), f2 = at(x2);
            for (int i = 0; i < 40; ++i) {
                // The minimum cannot lie beyond the worse sample, so that end is cut off.
                if (f1 < f2) {
                    hi = x2, x2 = x1, f2 = f1;
                    x1 = hi - kPhi * (hi - lo);
                    f1 = at(x1);
                } else {
                    lo = x1, x1 = x2, f1 = f2;
                    x2 = lo + kPhi * (hi - lo);
                    f2 = at(x2);
                }
            }
            // The search only approaches the ends of the segment, so they are sampled directly.
            float best = Mathf::Min(Mathf::Min(f1, f2), Mathf::Min(at(0.0f), at(1.0f)));
            // The small slack lets contact that is only just touching survive rounding.
            return best <= radius * radius * (1.0f + 1e-5f) + 1e-10f;
        }
        case Kind::Box: {
            // Separating axes: the three of each box and their nine cross products.
            Vector3 axesA[3] = {rotation * Vector3::right, rotation * Vector3::up, rotation * Vector3::forward};
            Vector3 axesB[3] = {box.rotation * Vector3::right, box.rotation * Vector3::up,
                                box.rotation * Vector3::forward};
            Vector3 t = box.center - center;
            auto separated = [&](Vector3 axis) {
                // Parallel edges give a near-zero cross product, which says nothing about
                // separation; the face axes settle that case.
                if (axis.sqrMagnitude() < 1e-10f) return false;
                float ra = 0.0f, rb = 0.0f;
                for (int i = 0; i < 3; ++i) {
                    ra += halfExtents[i] * Abs(Vector3::Dot(axesA[i], axis));
                    rb += box.halfExtents[i] * Abs(Vector3::Dot(axesB[i], axis));
                }
                // Separated when the centres lie further apart along the axis than both projected
                // half-sizes together: cubes of half-size 1 with centres 3 apart have 3 > 2. Both
                // sides grow with the axis length, so the margin does too.
                return Abs(Vector3::Dot(t, axis)) > ra + rb + 1e-6f * axis.magnitude();
            };
            for (int i = 0; i < 3; ++i)
                if (separated(axesA[i]) || separated(axesB[i])) return false;
            // Face axes alone would report an overlap for boxes that pass each other edge to edge.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    if (separated(Vector3::Cross(axesA[i], axesB[j]))) return false;
            return true;
        }
    }
    return false;
}

}  // namespace Engine::Detail
