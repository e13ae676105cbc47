/*
 * Samples up to three curves at the seconds elapsed since a start time and writes the result as
 * the local scale, first from Play and then on each update.
 */
#include "game/shell/CurveAnimatedScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shell/CurveTimes.h"

namespace Code {
namespace {

float At(const std::optional<Engine::AnimationCurve>& curve, float t) {
    return curve ? curve->Evaluate(t) : 1.0f;
}

float End(const std::optional<Engine::AnimationCurve>& curve) {
    return curve ? LastKeyTime(*curve) : 0.0f;
}

}  // namespace

CurveAnimatedScale::CurveAnimatedScale() : startTime(MonotonicSeconds()) {}

void CurveAnimatedScale::Play() {
    gameObject()->SetActive(true);
    startTime = MonotonicSeconds();
    // The longest curve decides: ends of 0.5 and 0.8 with the third missing give 0.8. With no
    // curves this is 0, so Apply deactivates the object at once.
    maxLifetime = std::max({End(ScaleXCurve), End(ScaleYCurve), End(ScaleZCurve)});
    Apply();
}

void CurveAnimatedScale::OnUpdate() {
    Apply();
}

void CurveAnimatedScale::Apply() {
    const auto t = static_cast<float>(MonotonicSeconds() - startTime);
    transform()->SetLocalScale({At(ScaleXCurve, t), At(ScaleYCurve, t), At(ScaleZCurve, t)});
    if (t >= maxLifetime) gameObject()->SetActive(false);
}

}  // namespace Code
