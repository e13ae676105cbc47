/*
 * Holds the text output of Vector2 and its smoothing, which advances a critically damped spring by
 * one step per call.
 */
#include "engine/math/Vector2.h"

#include <ostream>

#include <fmt/format.h>

namespace Engine {

std::string Vector2::ToString() const { return fmt::format("({:.2f}, {:.2f})", x, y); }

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float t = omega * deltaTime;
    // Approximates exp(-t) by a polynomial, so a long deltaTime damps the motion more instead of
    // making it unstable.
    float decay = 1.0f / (1.0f + t + 0.48f * t * t + 0.235f * t * t * t);
    Vector2 originalTarget = target;
    // Limits the distance that drives the spring, and through it the speed. The target is then
    // moved to match, which is why the original is kept.
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = Vector2();
    }
    return output;
}

std::ostream& operator<<(std::ostream& out, const Vector2& value) { return out << value.ToString(); }

}  // namespace Engine
