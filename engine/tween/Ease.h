#pragma once

namespace Engine::Tween {

// Easing functions of normalized time. Unset picks the tween's default (OutQuad for tweens,
// Linear for sequences); Curve marks a tween eased by an AnimationCurve.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Curve,
};

// The eased value at normalized time t (0..1). `overshootOrAmplitude` is the Back overshoot or
// the Elastic amplitude; `period` the Elastic period (0 picks 0.3). Unset evaluates as OutQuad and Curve as Linear.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = 1.70158f, float period = 0.0f);

}  // namespace Engine::Tween
