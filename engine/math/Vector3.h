/*
 * Gives 3D code its value type for points, directions and scales, with the geometry helpers that
 * work on them. It builds on Vector2 and holds the conversions in both directions, so Vector2
 * needs no knowledge of this type. Helpers that need a direction handle near-zero input
 * themselves, returning zero or the unchanged vector instead of dividing by a tiny number. Reflect
 * is different: it relies on the caller for a unit normal.
 */
#pragma once

#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/IndexError.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

// 3D float vector in the engine's left-handed, y-up space (x right, y up, z forward).
// == is approximate: the difference's length is below 1e-5.
struct Vector3 {
    static constexpr float kEpsilon = 1e-5f;
    // A bound for the product of two lengths in Angle, not for a single length.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}
    // The engine converts between 2D and 3D vectors implicitly (z dropped or 0).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    // Being implicit, this lets a Vector3 reach Vector2 helpers without a cast: between (0, 0, 0)
    // and (3, 4, 12) Vector2::Distance gives 5, while Vector3::Distance gives 13.
    constexpr operator Vector2() const { return {x, y}; }

    // Only declared here, as the type is incomplete until the struct ends; the inline definitions
    // below let many source files include the header.
    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

    float operator[](int index) const {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: detail::ThrowInvalidIndex("Vector3");
        }
    }
    // Returns a reference, so v[2] = 1 sets z. Indices outside 0 to 2 go to ThrowInvalidIndex.
    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: detail::ThrowInvalidIndex("Vector3");
        }
    }
    void Set(float newX, float newY, float newZ) { x = newX, y = newY, z = newZ; }

    // Suits comparisons against a squared distance, as it needs no square root.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Unit vector; vectors shorter than 1e-5 give zero.
    Vector3 normalized() const {
        float m = magnitude();
        // The division is skipped for tiny lengths, and also for a NaN length, which fails the
        // comparison. Callers can therefore get zero back and should not assume unit length.
        return m > kEpsilon ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    // "(x.xx, y.yy, z.zz)"
    std::string ToString() const;

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // The compound forms reuse the binary operators, so the arithmetic is written once. The
    // operand is a copy, which makes v += v work.
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // Squares the tolerance instead of taking a root. Since near values count as equal, a == b and
    // b == c do not imply a == c.
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
    // Exact component equality.
    bool Equals(Vector3 other) const { return x == other.x && y == other.y && z == other.z; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(right, up) is forward.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        // Swapping a and b negates the result, and parallel inputs give zero. For right and up the
        // last component is 1 * 1 - 0 * 0 = 1, which is forward.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // The component-wise product, which has no operator here: (1, 2, 3) and (2, 2, 2) give (2, 4,
    // 6).
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // With t clamped, values of t beyond the ends stay at a or b; use LerpUnclamped to
    // extrapolate.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Spherical interpolation of directions; lengths are interpolated linearly.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Values of t outside [0, 1] continue the turn past a or b and extrapolate the length as well.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 to = target - current;
        float sq = to.sqrMagnitude();
        // Lands exactly on target when it is within reach. Identical points leave here too, even
        // with a negative delta, because they define no direction to move in.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + to / std::sqrt(sq) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // A vector within the limit comes back unchanged, without rounding from a needless
        // rescale: (3, 4, 0) is kept for a limit of 5 and becomes (1.2, 1.6, 0) for 2.
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        // One root of the product replaces two separate roots. The inputs need not be unit length,
        // since the dot product is divided by this.
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle signed by which side of axis the turn goes (clockwise seen from the axis' tip is positive).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // axis decides just the sign; the size is the full angle between the vectors, not one
        // measured around axis. From forward to right the cross product is up, so about up the
        // result is +90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // Projection onto onNormal; zero when onNormal is (nearly) zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return {};
        // Dividing by the squared length means onNormal need not be unit: (2, 3, 0) onto (0, 2, 0)
        // gives 6 / 4 = 1.5 and so (0, 3, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        float sq = Dot(planeNormal, planeNormal);
        // A near-zero normal defines no plane, so nothing is removed from v.
        if (sq < Mathf::Epsilon) return v;
        // Subtracts what Project would return: (2, 3, 0) with normal (0, 2, 0) leaves (2, 0, 0).
        return v - planeNormal * (Dot(v, planeNormal) / sq);
    }
    // normal must have unit length, since nothing is divided by its length: (1, -1, 0) gives (1,
    // 1, 0) for (0, 1, 0), but (1, 7, 0) for (0, 2, 0).
    static Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    // currentVelocity carries the motion between calls. Start it at zero for a value at rest, and
    // do not share it between two smoothed values.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
// Compare infinite vectors with Equals: == subtracts first, and infinity minus infinity is NaN,
// which never counts as equal.
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

// Writes ToString() (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Vector3& value);

}  // namespace Engine
