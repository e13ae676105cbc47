#include "framework/core/math/CubicFunction.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/math/Mathf.h"

namespace Modules::General::Math {

namespace {

constexpr float TwoThirdsPi = 2.0943952f;
constexpr float OneThird = 0.33333334f;
// How close the two cube-root terms must be for the pair of complex roots to be a double root.
constexpr float DoubleRootTolerance = 1e-4f;

}  // namespace

std::vector<float> CubicFunction::Solutions(float a, float b, float c, float d) {
    if (a == 0.0f) {
        Engine::Debug::LogError(
            "CubicFunction.Solutions: the leading coefficient is 0, so there is no cubic to solve");
        return {};
    }
    const float p = b / a;
    const float q = (p * p - 3.0f * c / a) / 9.0f;
    const float r = (2.0f * p * p * p - 9.0f * p * c / a + 27.0f * d / a) / 54.0f;
    const float q3 = q * q * q;
    const float r2 = r * r;
    if (q3 > r2) {
        // Rounding can push the cosine a hair past 1.
        const float theta = std::acos(std::clamp(r / std::sqrt(q3), -1.0f, 1.0f)) / 3.0f;
        const float m = -2.0f * std::sqrt(q);
        return {m * std::cos(theta) - p / 3.0f, m * std::cos(theta + TwoThirdsPi) - p / 3.0f,
                m * std::cos(theta - TwoThirdsPi) - p / 3.0f};
    }
    const float e = Engine::Mathf::Sign(r) * std::pow(std::fabs(r) + std::sqrt(r2 - q3), OneThird);
    const float f = e == 0.0f ? 0.0f : q / -e;
    std::vector<float> roots{f - e - p / 3.0f};
    if (std::fabs(f + e) <= DoubleRootTolerance * std::max(1.0f, std::fabs(e))) roots.push_back(e - p / 3.0f);
    return roots;
}

}  // namespace Modules::General::Math
