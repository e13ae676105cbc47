/*
 * Checks the easing formulas as pure functions of time, with no engine fixture or frames. One
 * table compares chosen eases with values worked out by hand, a second suite runs the whole enum
 * range through the same endpoint and clamping checks, and the plain tests cover the amplitude and
 * period arguments of the elastic eases.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Tween::Ease;
using Engine::Tween::EvaluateEase;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, MatchesTheFormulaAtChosenTimes) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease) << " t " << c.t;
}

// Points are chosen where the result is easy to work out. InCirc at 0.6 is 1 - sqrt(1 - 0.36) =
// 0.2, and InOutBounce at 0.25 is half of InBounce at 0.5, 0.234375 / 2 = 0.1171875. Unset must
// give the OutQuad value, 0.75.
INSTANTIATE_TEST_SUITE_P(
    Penner, EaseValueTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::Unset, 0.5f, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InQuint, 0.5f, 0.03125f},
                      EaseCase{Ease::OutQuint, 0.5f, 0.96875f}, EaseCase{Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
                      EaseCase{Ease::OutSine, 0.5f, std::sqrt(0.5f)}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.25f, 0.015625f}, EaseCase{Ease::InCirc, 0.6f, 0.2f},
                      EaseCase{Ease::OutCirc, 0.4f, 0.8f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}));

class EaseEndpointTest : public ::testing::TestWithParam<int> {};

TEST_P(EaseEndpointTest, StartsAtZeroAndEndsAtOneAndClampsTime) {
    Ease ease = static_cast<Ease>(GetParam());
    EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(ease, -0.5f), 0.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(ease, 1.5f), 1.0f, 1e-5f);
}

// Range leaves out its upper bound, so the + 1 is what brings Ease::Curve in. A new enumerator is
// covered only if it lies between Unset and Curve.
INSTANTIATE_TEST_SUITE_P(EveryEase, EaseEndpointTest,
                         ::testing::Range(static_cast<int>(Ease::Unset), static_cast<int>(Ease::Curve) + 1));

TEST(EaseTest, ElasticUsesAmplitudeAndPeriod) {
    // Amplitude below one counts as one with a quarter-period phase: the sine is zero at t = p/4.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.075f, 0.5f), 1.0f, 1e-5f);
    // The In form mirrors the Out form: 1 - Out(1 - 0.925) = 1 - Out(0.075) = 0.
    EXPECT_NEAR(EvaluateEase(Ease::InElastic, 0.925f, 0.5f), 0.0f, 1e-5f);
    // The default amplitude 1.70158 shifts the phase by p / 2pi * asin(1 / a).
    const float a = 1.70158f, p = 0.3f, pi = 3.14159265f;
    float s = p / (2.0f * pi) * std::asin(1.0f / a);
    float out = a * std::pow(2.0f, -0.75f) * std::sin((0.075f - s) * 2.0f * pi / p) + 1.0f;
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.075f), out, 1e-4f);
    // A period of 0.6 puts the quarter-period phase zero at t = 0.15.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.15f, 1.0f, 0.6f), 1.0f, 1e-5f);
}

// At t = 0.1 the decay is 2^-1 = 0.5. Amplitude 1 has phase 0.075, so the sine is sin(30°) and the
// result 1.25; amplitude 2 has phase 0.025, giving sin(90°) and 2.0.
TEST(EaseTest, ElasticAmplitudeAboveOneOvershootsFurther) {
    float plain = EvaluateEase(Ease::OutElastic, 0.1f, 1.0f);
    float strong = EvaluateEase(Ease::OutElastic, 0.1f, 2.0f);
    EXPECT_GT(plain, 1.0f);
    EXPECT_GT(strong, plain);
}

}  // namespace
