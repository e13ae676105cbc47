/*
 * Pins down the scalar helpers: tolerance, rounding, clamping, interpolation, angles, damping,
 * powers of two, noise and gamma. Most tests run a table of inputs with worked results, chosen at
 * ties, limits, negatives and NAN. The damping tests instead step a small simulation, feeding
 * position and velocity from one call into the next. Exact comparison is used where the result is
 * representable, and a tolerance where rounding builds up.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::Mathf;

// Two values match when they differ by less than the larger of a relative limit, about 1e-6 of the
// bigger magnitude, and a tiny absolute one. Next to 0 the relative part all but vanishes, so 0
// and 1e-6 are different.
TEST(MathfTest, ApproximatelyUsesRelativeAndAbsoluteTolerance) {
    struct Case {
        float a, b;
        bool equal;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.00001f, false},
        {0.0f, 1e-44f, true},  // below Epsilon * 8
        {0.0f, 1e-40f, false},
        {0.0f, 1e-6f, false},
        {1e6f, 1e6f + 0.5f, true},  // 1e-6 of a million is 1
        {1e6f, 1e6f + 2.0f, false},
        {-1.0f, 1.0f, false},
        {-3.0f, -3.0000001f, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal);
    }
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of it lies midway between 0 and Epsilon, and the tie goes to 0.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f) << "the smallest positive float";
}

TEST(MathfTest, RoundingSendsHalvesToEven) {
    struct Case {
        float value;
        int rounded, floor, ceil;
    };
    // 0.49999997 guards against rounding by adding 0.5 and taking the floor: that sum becomes 1.0
    // in float and would give 1 instead of 0.
    const Case cases[] = {
        {0.5f, 0, 0, 1},    {1.5f, 2, 1, 2},    {2.5f, 2, 2, 3},   {3.5f, 4, 3, 4},    {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {2.4f, 2, 2, 3},  {2.6f, 3, 2, 3},    {-2.6f, -3, -3, -2},
        {0.0f, 0, 0, 0},    {7.0f, 7, 7, 7},    {0.49999997f, 0, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(MathfTest, SignClampAndLists) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to 0, so it counts as positive too.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
    // An empty list gives 0 instead of reading a missing first element.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    // Mixed int and float arguments take the float forms.
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(Mathf::Max(0.5f, 0), 0.5f);
    EXPECT_EQ(Mathf::Min(2, 1.5), 1.5f);
}

// Casting an out-of-range float or NAN to int is undefined in C++, so a fixed result is required
// here. The value -2147483648 is also a valid answer, so a caller cannot tell the two apart by the
// result.
TEST(MathfTest, IntConversionsOutOfRangeGiveIntMinimum) {
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(NAN), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(-2147483648.0f), std::numeric_limits<int>::min());
    // The largest float below 2^31, so the range check must not reject it.
    EXPECT_EQ(Mathf::RoundToInt(2147483520.0f), 2147483520);
}

TEST(MathfTest, LerpsAndInverseLerp) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Reversed ends work, as (3 - 4) / (2 - 4) = 0.5.
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    // Equal ends would divide by zero, so the result is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // t * t * (3 - 2t) = 0.0625 * 2.5 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // A step larger than the gap lands on the target instead of passing it.
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

TEST(MathfTest, RepeatPingPongAndAngles) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps into 0 up to but not including length, so 3 gives 0 and -1 gives 2. PingPong
    // climbs to length and comes back, so 3 gives 3 and 5 gives 1.
    const Case cases[] = {
        {5, 3, 2, 1}, {-1, 3, 2, 1}, {3, 3, 0, 3}, {4, 3, 1, 2}, {7, 3, 1, 1}, {0.5f, 3, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
    // The difference is the shortest signed turn: 340 becomes -20. A half turn is reported as
    // +180, also for 540.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, -190), 170.0f);
    // The result is not wrapped: 350 plus half of the 20 degree turn is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The step of 30 exceeds the 20 degree gap, so the target comes back as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, dt;
    };
    // The third case has a time step ten times the smooth time, where a careless integration would
    // shoot past. The last starts on its target and must stay there.
    const Case cases[] = {{0, 10, 0.3f, 1.0f / 60}, {10, -5, 0.5f, 1.0f / 30}, {0, 1, 0.1f, 1.0f}, {3, 3, 0.2f, 0.02f}};
    for (const auto& c : cases) {
        // Velocity lives outside the frame loop because each call continues from the speed left by
        // the last one.
        float x = c.from, velocity = 0;
        float previousGap = std::fabs(c.to - c.from);
        for (int frame = 0; frame < 600; ++frame) {
            x = Mathf::SmoothDamp(x, c.to, velocity, c.smoothTime, Mathf::Infinity, c.dt);
            float gap = std::fabs(c.to - x);
            // Less-or-equal is needed because the gap stops shrinking once the target is reached.
            EXPECT_LE(gap, previousGap) << "moves steadily closer, frame " << frame;
            EXPECT_TRUE(c.to >= c.from ? x <= c.to : x >= c.to) << "overshoot at frame " << frame;
            previousGap = gap;
        }
        EXPECT_NEAR(x, c.to, 1e-4f);
        EXPECT_NEAR(velocity, 0.0f, 1e-3f);
    }
}

TEST(MathfTest, SmoothDampRespectsMaxSpeedAndWrapsAngles) {
    float x = 0, velocity = 0;
    const float dt = 0.02f;
    // 50 steps of 0.02 s at no more than 2 units per second allow about 2 units, although the
    // target is 100 away. The lower bound of 1.5 leaves room for speeding up.
    for (int frame = 0; frame < 50; ++frame) {  // one second
        x = Mathf::SmoothDamp(x, 100, velocity, 0.1f, 2.0f, dt);
    }
    EXPECT_GT(x, 1.5f);
    EXPECT_LE(x, 2.0f + 1e-3f) << "about maxSpeed per second at most";
    float angle = 350, angularVelocity = 0;
    float first = Mathf::SmoothDampAngle(angle, 10, angularVelocity, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_GT(first, 350.0f) << "goes the short way over 360";
    for (int frame = 0; frame < 500; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10, angularVelocity, 0.3f, Mathf::Infinity, 0.02f);
    }
    // Going up from 350 the angle settles near 370, so it is wrapped before comparing with 10.
    EXPECT_NEAR(Mathf::Repeat(angle, 360), 10.0f, 1e-3f);
}

TEST(MathfTest, PowersOfTwo) {
    struct Case {
        int value, next, closest;
        bool isPower;
    };
    // Ties go up: 3 and 6 lie midway and give 4 and 8. Otherwise the nearer power wins: 90 is 26
    // from 64 and 38 from 128. Zero and negatives give 0 and are not powers.
    const Case cases[] = {
        {0, 0, 0, false},     {1, 1, 1, true},      {2, 2, 2, true},        {3, 4, 4, false},
        {5, 8, 4, false},     {6, 8, 8, false},     {17, 32, 16, false},    {64, 64, 64, true},
        {90, 128, 64, false}, {100, 128, 128, false}, {1024, 1024, 1024, true}, {-4, 0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    }
}

TEST(MathfTest, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // Starting at the opposite ends lets the first sample replace both. The later bounds on them
    // reject noise that is in range but almost flat.
    float low = 1, high = 0;
    for (int i = 0; i < 2000; ++i) {
        float x = i * 0.137f - 50.0f, y = i * 0.071f + 3.3f;
        float n = Mathf::PerlinNoise(x, y);
        // ASSERT ends the test at the first value out of range, which avoids thousands of repeated
        // failures.
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        EXPECT_LT(std::fabs(Mathf::PerlinNoise(x + 1e-3f, y) - n), 0.01f) << "continuous";
        low = std::fmin(low, n);
        high = std::fmax(high, n);
    }
    EXPECT_LT(low, 0.35f);
    EXPECT_GT(high, 0.65f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 7), 0.5f) << "lattice points are neutral";
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(NAN, 1), 0.5f);
    // Far beyond the int range, so the grid cell cannot come from a plain cast to int.
    float far = Mathf::PerlinNoise(1e20f, -1e20f);
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 1.0f);
}

TEST(MathfTest, GammaAndLinearAreInverse) {
    EXPECT_FLOAT_EQ(Mathf::GammaToLinearSpace(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::GammaToLinearSpace(0.0f), 0.0f);
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404f, 1e-4f);
    // The small values check the dark end of the curve as well as its middle and top.
    for (float v : {0.001f, 0.02f, 0.3f, 0.7f, 0.99f}) {
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f);
    }
}

}  // namespace
