/*
 * Holds the text output of Vector3, its interpolation along an arc and its spring-like smoothing.
 * SlerpUnclamped turns the direction and blends the length separately, and falls back to a
 * straight line where a length or the angle is too small to define a turn. SmoothDamp advances a
 * critically damped spring by one step, with its speed kept in the caller's currentVelocity.
 */
#include "engine/math/Vector3.h"

#include <ostream>

#include <fmt/format.h>

namespace Engine {

std::string Vector3::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    if (lengthA < kEpsilon || lengthB < kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 unitA = a / lengthA;
    Vector3 unitB = b / lengthB;
    // Rounding can push the dot product of two unit vectors past 1, where acos gives NaN.
    float dot = Mathf::Clamp(Dot(unitA, unitB), -1.0f, 1.0f);
    float theta = std::acos(dot);
    if (theta < kEpsilon) return LerpUnclamped(a, b, t);
    // The part of unitB at right angles to unitA; the two span the plane of the turn.
    Vector3 perpendicular = unitB - unitA * dot;
    if (perpendicular.sqrMagnitude() < kEpsilon * kEpsilon) {
        // Opposite directions: turn about any axis at right angles to a.
        perpendicular = Cross(unitA, std::fabs(unitA.y) < 0.99f ? up : right);
    }
    perpendicular.Normalize();
    // From (1, 0, 0) to (0, 2, 0) at t = 0.5 the direction is about (0.71, 0.71, 0) and the length
    // 1.5.
    Vector3 direction = unitA * std::cos(theta * t) + perpendicular * std::sin(theta * t);
    return direction * (lengthA + (lengthB - lengthA) * t);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float t = omega * deltaTime;
    float decay = 1.0f / (1.0f + t + 0.48f * t * t + 0.235f * t * t * t);
    Vector3 originalTarget = target;
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Drops the leftover speed, so the next call starts from rest.
        currentVelocity = Vector3();
    }
    return output;
}

std::ostream& operator<<(std::ostream& out, const Vector3& value) { return out << value.ToString(); }

}  // namespace Engine
