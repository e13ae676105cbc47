#include "framework/core/math/QuadraticFunction.h"

#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "framework/core/math/CubicFunction.h"

namespace Modules::General::Math {

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// A radicand this far below 0 (relative to the terms it is made of) is rounding, not a complex
// root: a double root would otherwise come out as NaN.
constexpr float RoundingTolerance = 1e-4f;

float RootOf(float radicand, float scale) {
    if (radicand < 0.0f && radicand > -RoundingTolerance * std::fmax(1.0f, std::fabs(scale))) return 0.0f;
    return std::sqrt(radicand);
}

}  // namespace

std::vector<float> QuadraticFunction::Solutions(float a, float b, float c, float d, float e) {
    if (a == 0.0f) {
        Engine::Debug::LogError(
            "QuadraticFunction.Solutions: the leading coefficient is 0, so there is no quartic to solve");
        return {NaN, NaN, NaN, NaN};
    }
    b /= a;
    c /= a;
    d /= a;
    e /= a;
    const float q = b * b * b / 8.0f - b * c / 2.0f + d;
    if (q == 0.0f) {
        // Biquadratic once depressed (x = u - b / 4): u^4 + p u^2 + r = 0.
        const float shift = -b / 4.0f;
        const float p = c - 3.0f * b * b / 8.0f;
        const float r = e - b * d / 4.0f + b * b * c / 16.0f - 3.0f * b * b * b * b / 256.0f;
        const float w = RootOf(p * p - 4.0f * r, p * p);
        const float g = RootOf((w - p) / 2.0f, p);
        const float f = RootOf((-p - w) / 2.0f, p);
        return {g + shift, -g + shift, f + shift, -f + shift};
    }
    // The resolvent root that makes R^2 largest keeps R real (and away from 0 while q is not 0).
    float y = NaN;
    for (float root : CubicFunction::Solutions(1.0f, -c, b * d - 4.0f * e, -(d * d + (b * b - 4.0f * c) * e)))
        if (!std::isnan(root) && (std::isnan(y) || root > y)) y = root;
    const float rr = b * b / 4.0f - c + y;
    const float bb = b * b / 2.0f - c - y;
    if (!(rr > 0.0f)) {
        // R = 0: the pairs split by the square root of y^2 - 4 e instead.
        const float s = 2.0f * RootOf(y * y - 4.0f * e, y * y);
        const float upper = RootOf(bb + s, bb);
        const float lower = RootOf(bb - s, bb);
        return {(-b / 2.0f + upper) / 2.0f, (-b / 2.0f - upper) / 2.0f, (-b / 2.0f + lower) / 2.0f,
                (-b / 2.0f - lower) / 2.0f};
    }
    const float r = std::sqrt(rr);
    const float aa = 2.0f * q;
    const float upper = RootOf(bb - aa / r, bb);
    const float lower = RootOf(bb + aa / r, bb);
    return {(-b / 2.0f + r + upper) / 2.0f, (-b / 2.0f + r - upper) / 2.0f, (-b / 2.0f - r + lower) / 2.0f,
            (-b / 2.0f - r - lower) / 2.0f};
}

}  // namespace Modules::General::Math
