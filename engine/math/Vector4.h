/*
 * Provides a four-float value type whose arithmetic rests on small by-value operators: the
 * compound assignments, Distance, LerpUnclamped and MoveTowards are all written in terms of +, -,
 * * and /. Length, distance and approximate equality go through sqrMagnitude, so very large
 * components overflow to infinity there first. Two kinds of equality exist side by side:
 * operator== tolerates small differences, while Equals compares components exactly.
 */
#pragma once

#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/IndexError.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// 4D float vector (matrix columns, shader parameters). == is approximate like the other vectors.
struct Vector4 {
    // Used twice: a vector must be longer than this for normalized() to scale it, and two vectors
    // closer than this compare equal with ==.
    static constexpr float kEpsilon = 1e-5f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.0f) {}
    constexpr Vector4(float x, float y) : x(x), y(y), z(0.0f), w(0.0f) {}
    // Implicit conversions as the engine has them (missing components are 0, extra ones dropped).
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    // Only declared here; the constexpr definitions follow the struct, because a constant of type
    // Vector4 needs the complete type.
    static const Vector4 zero, one, positiveInfinity, negativeInfinity;

    // An index outside 0..3 ends in ThrowInvalidIndex. No return follows it, so that function must
    // not come back.
    float operator[](int index) const {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: detail::ThrowInvalidIndex("Vector4");
        }
    }
    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: detail::ThrowInvalidIndex("Vector4");
        }
    }
    void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector; vectors shorter than 1e-5 give zero.
    Vector4 normalized() const {
        float m = magnitude();
        // The comparison is also false for a NaN length, so a vector with a NaN component becomes
        // zero. For example (3, 0, 4, 0) has length 5 and gives (0.6, 0, 0.8, 0).
        return m > kEpsilon ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
    }
    void Normalize() { *this = normalized(); }
    // "(x.xx, y.yy, z.zz, w.ww)"
    std::string ToString() const;

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    // Compares the squared distance with 1e-10, which saves a square root. Infinite components
    // never compare equal here, because inf - inf is NaN; Equals does match them.
    friend bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
    bool Equals(Vector4 other) const { return x == other.x && y == other.y && z == other.z && w == other.w; }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t may lie outside 0..1 and then extrapolates: from 0 to 10 with t = 1.5 a component becomes
    // 15.
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 to = target - current;
        float sq = to.sqrMagnitude();
        // Returning target itself avoids overshoot and keeps a zero distance away from the
        // division below. A negative delta skips the reach test and moves away from target: from 0
        // towards 10 with -2 gives -2.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + to / std::sqrt(sq) * maxDistanceDelta;
    }
    static Vector4 Project(Vector4 a, Vector4 b) {
        float sq = Dot(b, b);
        // A b this short has no usable direction, so the result is zero instead of a division by
        // almost nothing.
        if (sq < Mathf::Epsilon) return {};
        // Dividing by b's squared length means b need not be a unit vector: a = (2, 2, 0, 0) on b
        // = (4, 0, 0, 0) gives 8 / 16 = 0.5, hence (2, 0, 0, 0).
        return b * (Dot(a, b) / sq);
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Writes ToString() (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Vector4& value);

}  // namespace Engine
