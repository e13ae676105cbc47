/*
 * Gives 2D code a small value type. The arithmetic operators and static helpers take their
 * operands by value and return new vectors, while Set, Normalize and the compound assignments
 * write in place. Comparisons of length use squared lengths where they can, to save a square root.
 */
#pragma once

#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/IndexError.h"
#include "engine/math/Mathf.h"

namespace Engine {

// 2D float vector. == is approximate: the difference's length is below 1e-5.
struct Vector2 {
    // A length: normalized compares it directly, and == squares it to match a squared length.
    static constexpr float kEpsilon = 1e-5f;
    // Angle compares this with the product of two lengths, so it is far smaller than kEpsilon.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Defined below the struct, because the type is still incomplete inside its own body.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    float operator[](int index) const {
        switch (index) {
            case 0: return x;
            case 1: return y;
            default: detail::ThrowInvalidIndex("Vector2");
        }
    }
    // Returns a reference, so v[1] = 3 sets y. Indices other than 0 and 1 go to ThrowInvalidIndex.
    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            default: detail::ThrowInvalidIndex("Vector2");
        }
    }
    void Set(float newX, float newY) { x = newX, y = newY; }

    // Cheaper than magnitude for comparisons, provided the other side is squared too.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Unit vector; vectors shorter than 1e-5 give zero.
    Vector2 normalized() const {
        float m = magnitude();
        // A NaN length fails this test as well and gives zero.
        return m > kEpsilon ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    // "(x.xx, y.yy)"
    std::string ToString() const;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Component by component, not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    // Zero is not checked for: by floating-point rules a component becomes infinite, or NaN for 0
    // / 0.
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Not transitive: with x values 0, 0.000006 and 0.000012 each neighbouring pair is equal, but
    // the first and last are not.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
    // Exact component equality.
    bool Equals(Vector2 other) const { return x == other.x && y == other.y; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
    // Works per component, so the result can differ from both inputs: (1, 5) and (3, 2) give (1,
    // 2).
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Extrapolates when t is outside [0, 1]: from 0 to 10 at t = 1.5 a component becomes 15.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // From (0, 0) towards (3, 4) with a delta of 2 the result is (1.2, 1.6). A negative delta
    // moves away from target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 to = target - current;
        float sq = to.sqrMagnitude();
        // Returning target itself makes arrival exact. The zero test also prevents a division by
        // zero below.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + to / std::sqrt(sq) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Takes the root just for vectors that need shortening, and never divides a zero vector.
        // maxLength must not be negative, as squaring loses its sign.
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the ratio slightly past 1, where acos would give NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // This is the z of the 3D cross product: from (1, 0) to (0, 1) it is 1, so the angle is
        // +90; swapped, it is -90.
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    // normal must have unit length, but its sign does not matter: (1, -1) reflected by (0, 1)
    // gives (1, 1).
    static Vector2 Reflect(Vector2 direction, Vector2 normal) { return direction - 2.0f * Dot(normal, direction) * normal; }
    // Rotated 90 degrees counter-clockwise.
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // currentVelocity is read and updated, so keep one variable per smoothed value and pass it
    // again on the next step.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
// A neutral start for a running Min, as negativeInfinity is for a running Max.
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Writes ToString() (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Vector2& value);

}  // namespace Engine
