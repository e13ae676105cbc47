/*
 * Maps normalized time to an eased value with closed formulas, one switch branch per curve and no
 * stored state. Time is clamped to 0..1 first, and the formulas rely on it: the circular ones
 * would otherwise take the root of a negative number. Curves run from 0 to 1, up to float
 * rounding, but the Back and Elastic ones can leave that range in between, so callers must not
 * expect a result within 0..1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine::Tween {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness (7.5625 is 2.75 squared), each reaching 1 at its right edge.
// The second is centred on 1.5/2.75 with its low point at 0.75: at 2/2.75 it is 0.25 + 0.75 = 1.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The same curve run backwards and upside down.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Gives the phase that makes the scaled sine start at -1, so that OutElastic yields -1 + 1 = 0 as
// t nears 0. Amplitudes below 1 are raised to 1, as asin(1/a) has no value for fractions.
float ElasticShift(float amplitude, float p, float& a) {
    if (amplitude < 1.0f) {
        a = 1.0f;
        return p / 4.0f;
    }
    a = amplitude;
    return p / kTwoPi * std::asin(1.0f / a);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float s, float period) {
    if (t <= 0.0f) t = 0.0f;
    if (t >= 1.0f) t = 1.0f;
    switch (ease) {
        case Ease::Linear:
        case Ease::Curve: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            return -2.0f * t * t + 4.0f * t - 1.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            // An even power loses the sign of u, so it is subtracted here, where the cubic and
            // quintic forms add.
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        // At 0 the power would still give 2^-10, about 0.001, hence the exact 0.
        case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            float p = period == 0.0f ? 0.3f : period;
            float a = 0.0f;
            float shift = ElasticShift(s, p, a);
            float u = t - 1.0f;
            return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            float p = period == 0.0f ? 0.3f : period;
            float a = 0.0f;
            float shift = ElasticShift(s, p, a);
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            // The default is 0.45 here rather than 0.3; u below covers -1..1, twice the span of t.
            float p = period == 0.0f ? 0.3f * 1.5f : period;
            float a = 0.0f;
            float shift = ElasticShift(s, p, a);
            float u = 2.0f * t - 1.0f;
            if (u < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * kTwoPi / p);
            return a * std::pow(2.0f, -10.0f * u) * std::sin((u - shift) * kTwoPi / p) * 0.5f + 1.0f;
        }
        // With s = 1.70158 the value dips to about -0.1 near t = 0.42 before it rises.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would shrink the overshoot; the larger k brings it
            // back to about 0.1 for s = 1.70158.
            float k = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only for a number outside the enumeration.
    return t;
}

}  // namespace Engine::Tween
