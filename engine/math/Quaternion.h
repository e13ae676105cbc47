#pragma once

#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/IndexError.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Rotation as a unit quaternion (x, y, z, w). a * b applies b first, then a.
// Euler angles are degrees applied about z, then x, then y. Angles follow the left-hand rule of the
// engine's space: Euler(0, 90, 0) turns forward into right, Euler(90, 0, 0) turns forward into down.
// == is true when the dot product exceeds 1 - 1e-6; q and -q name the same rotation but are not ==.
struct Quaternion {
    static constexpr float kEpsilon = 1e-6f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    float operator[](int index) const {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: detail::ThrowInvalidIndex("Quaternion");
        }
    }
    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: detail::ThrowInvalidIndex("Quaternion");
        }
    }
    void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

    // Euler angles in degrees, each in [0, 360). Near x = +-90 the z angle is folded into y (z = 0).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 angles) { *this = Euler(angles); }
    // Unit length; a (nearly) zero quaternion gives identity.
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Angle in degrees and unit axis of the rotation (axis right for identity).
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }
    void SetLookRotation(Vector3 view, Vector3 up = Vector3::up) { *this = LookRotation(view, up); }
    // "(x.xxxxx, y.yyyyy, z.zzzzz, w.wwwww)"
    std::string ToString() const;

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // The point rotated.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        float tx = 2.0f * (q.y * v.z - q.z * v.y);
        float ty = 2.0f * (q.z * v.x - q.x * v.z);
        float tz = 2.0f * (q.x * v.y - q.y * v.x);
        return {v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
                v.z + q.w * tz + (q.x * ty - q.y * tx)};
    }
    Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    friend bool operator==(Quaternion a, Quaternion b) { return IsEqualUsingDot(Dot(a, b)); }
    bool Equals(Quaternion o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b) {
        float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
        return IsEqualUsingDot(dot) ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
    }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    // Rotation by angle degrees about axis; identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation whose forward is forward and whose up is as close to upwards as possible. A zero
    // forward gives identity; upwards parallel to forward turns forward onto it by the shortest way.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // Shortest rotation turning from's direction into to's.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    // The rotation whose local axes are these orthonormal world directions.
    static Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward);
    static Quaternion Normalize(Quaternion q) {
        float m = std::sqrt(Dot(q, q));
        if (!(m > Mathf::Epsilon * 8.0f)) return identity;
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

private:
    static bool IsEqualUsingDot(float dot) { return dot > 1.0f - kEpsilon; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Writes ToString() (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Quaternion& value);

}  // namespace Engine
