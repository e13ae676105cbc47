/*
 * Compares AnimationCurve with values worked out by hand. A lookup first brings a time outside the
 * keys back into range by the wrap mode, then evaluates the segment between two neighbouring keys
 * as a Hermite curve, a weighted Bezier or a step, depending on the tangents and weights. The
 * later tests cover edits, which keep the keys sorted by distinct times and can therefore change
 * their indexes.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Debug.h"
#include "runtime/Exceptions.h"

namespace {

using namespace Engine;

// As a tangent this marks a step: the segment holds its left key's value until the right key's
// time.
constexpr float kStep = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, HermiteSegmentsMatchHandComputedValues) {
    struct Case {
        AnimationCurve curve;
        float time, expected;
    };
    const AnimationCurve flat{Keyframe(0, 0, 0, 0), Keyframe(2, 4, 0, 0)};
    // A segment uses the left key's out tangent, here -1, and the right key's in tangent, here 3.
    // Halfway that gives 0.5 * 1 - 0.125 * 1 + 0.5 * 2 - 0.125 * 3 = 1.
    const AnimationCurve sloped{Keyframe(0, 1, 0, -1), Keyframe(1, 2, 3, 0)};
    const AnimationCurve straight{Keyframe(0, 0, 0, 2), Keyframe(2, 4, 2, 0)};
    const Case cases[] = {
        {flat, 0.0f, 0.0f},     {flat, 1.0f, 2.0f},       {flat, 0.5f, 0.625f},  // 4 * smoothstep(0.25)
        {flat, 2.0f, 4.0f},     {sloped, 0.5f, 1.0f},     {sloped, 0.25f, 0.875f},
        {straight, 0.5f, 1.0f}, {straight, 1.5f, 3.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << "t=" << c.time;
    // Three keys: each segment uses its own pair.
    AnimationCurve three{Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0), Keyframe(3, -1, 0, 0)};
    EXPECT_NEAR(three.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(three.Evaluate(2.0f), 0.0f, 1e-6f);
    // Time 1.5 is a quarter of the way from 1 to 3, where 0.15625 of the drop of 2 is done:
    // 0.6875.
    EXPECT_NEAR(three.Evaluate(1.5f), 1.0f - 2.0f * 0.15625f, 1e-6f);
}

TEST(AnimationCurveTest, WeightedTangentsFollowTheBezierTheyDescribe) {
    Keyframe left(0, 0, 0, 0);
    left.outWeight = 1.0f;
    left.weightedMode = WeightedMode::Out;
    Keyframe right(1, 1, 0, 0);
    AnimationCurve weighted{left, right};
    // Handles (1, 0) and (2/3, 1): at u = 0.5 the Bezier is at time 0.75, value 0.5.
    EXPECT_NEAR(weighted.Evaluate(0.75f), 0.5f, 1e-5f);
    EXPECT_NEAR(weighted.Evaluate(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(weighted.Evaluate(1.0f), 1.0f, 1e-6f);
    // Unweighted, the same keys give the Hermite value instead.
    AnimationCurve plain{Keyframe(0, 0, 0, 0), right};
    EXPECT_NEAR(plain.Evaluate(0.75f), 0.84375f, 1e-5f);

    // Weights of one third describe exactly the Hermite curve.
    Keyframe a(0, 1, 0, 2, 1.0f / 3, 1.0f / 3), b(2, -1, -3, 0, 1.0f / 3, 1.0f / 3);
    // This curve takes the keys while their weights are still switched off; the modes set
    // afterwards reach only the bezier curve.
    AnimationCurve hermite{a, b};
    a.weightedMode = WeightedMode::Both;
    b.weightedMode = WeightedMode::Both;
    AnimationCurve bezier{a, b};
    // The step 0.125 is exact in binary, so the loop lands on t = 2 and tests the last key too.
    for (float t = 0.0f; t <= 2.0f; t += 0.125f) {
        EXPECT_NEAR(bezier.Evaluate(t), hermite.Evaluate(t), 1e-4f) << "t=" << t;
    }
    // The in weight of the right key alone also switches the segment to Bezier.
    Keyframe heavyIn(1, 1, 0, 0);
    heavyIn.inWeight = 1.0f;
    heavyIn.weightedMode = WeightedMode::In;
    // The handles are now (1/3, 0) and (0, 1): at u = 0.5 the time is 0.375 / 3 + 0.125 = 0.25 and
    // the value 0.375 + 0.125 = 0.5.
    AnimationCurve inOnly{Keyframe(0, 0, 0, 0), heavyIn};
    EXPECT_NEAR(inOnly.Evaluate(0.25f), 0.5f, 1e-5f) << "mirror of the out-weighted case";
}

TEST(AnimationCurveTest, InfiniteTangentsMakeSteps) {
    AnimationCurve outStep{Keyframe(0, 1, 0, kStep), Keyframe(1, 5, 0, 0), Keyframe(2, 7, 0, 0)};
    EXPECT_EQ(outStep.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(1.0f), 5.0f);
    EXPECT_GT(outStep.Evaluate(1.5f), 5.0f);
    // An infinite in tangent on the right key makes the same step as an infinite out tangent on
    // the left one.
    AnimationCurve inStep{Keyframe(0, 1, 0, 0), Keyframe(1, 5, kStep, 0)};
    EXPECT_EQ(inStep.Evaluate(0.75f), 1.0f);
    EXPECT_EQ(inStep.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, WrapModesBeforeAndAfterTheKeys) {
    AnimationCurve line = AnimationCurve::Linear(1, 0, 3, 2);  // value = time - 1 on [1, 3]
    struct Case {
        WrapMode mode;
        float time, expected;
    };
    // Loop takes the offset from the first key modulo the length 2: time 6.25 has offset 5.25,
    // leaving 1.25, and time 0.5 has offset -0.5, which wraps to 1.5. PingPong has period 4 and
    // runs backwards in its second half: time 3.5 has offset 2.5, giving 4 - 2.5 = 1.5.
    const Case cases[] = {
        {WrapMode::Clamp, -5, 0},     {WrapMode::Clamp, 9, 2},        {WrapMode::Once, 9, 2},
        {WrapMode::ClampForever, -5, 0}, {WrapMode::Default, 4, 2},    {WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::Loop, 6.25f, 1.25f}, {WrapMode::Loop, 0.5f, 1.5f},  {WrapMode::Loop, -1.5f, 1.5f},
        {WrapMode::PingPong, 3.5f, 1.5f}, {WrapMode::PingPong, 5.5f, 0.5f}, {WrapMode::PingPong, 0.5f, 0.5f},
        {WrapMode::PingPong, -2.5f, 0.5f},
    };
    for (const auto& c : cases) {
        AnimationCurve curve = line;
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "mode " << static_cast<int>(c.mode) << " t=" << c.time;
    }
    // Pre and post modes are independent.
    AnimationCurve mixed = line;
    mixed.preWrapMode = WrapMode::Loop;
    EXPECT_NEAR(mixed.Evaluate(0.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(mixed.Evaluate(7.0f), 2.0f, 1e-5f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.length(), 0);
    AnimationCurve one{Keyframe(2, 7)};
    // One key spans no length to repeat, so looping must still give that key's value.
    one.postWrapMode = WrapMode::Loop;
    for (float t : {-10.0f, 2.0f, 50.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
    // Two keys cannot share a time, so equal start and end times leave one.
    EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 9).length(), 1);
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_EQ(line.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f) << "neutral answer";
    line.postWrapMode = WrapMode::Loop;
    // Infinity has no remainder to loop with, so the last key's value is expected.
    EXPECT_EQ(line.Evaluate(std::numeric_limits<float>::infinity()), 1.0f);
}

TEST(AnimationCurveTest, FactoryCurves) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(linear.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 3.0f, 1e-6f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
    EXPECT_EQ(constant.Evaluate(0.3f), 3.0f);
    EXPECT_EQ(ease.keys().back().time, 1.0f);
    EXPECT_EQ(AnimationCurve::Linear(0.5f, 0, 2.5f, 1).keys().back().time, 2.5f);
}

TEST(AnimationCurveTest, KeysStaySortedThroughEdits) {
    AnimationCurve curve{Keyframe(3, 30), Keyframe(1, 10), Keyframe(2, 20)};
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve[2].time, 3.0f);

    EXPECT_EQ(curve.AddKey(Keyframe(0, 0)), 0);
    // The times are 0, 1, 2, 3 by now, so 2.5 goes in at index 3. This form takes no tangents and
    // derives them from the neighbours, here a slope of 10.
    EXPECT_EQ(curve.AddKey(2.5f, 25), 3);
    EXPECT_EQ(curve.AddKey(2.5f, 99), -1) << "time taken";
    EXPECT_EQ(curve.length(), 5);
    EXPECT_FLOAT_EQ(curve[3].inTangent, (30.0f - 20.0f) / (3.0f - 2.0f)) << "smooth from the neighbours";
    EXPECT_EQ(curve.AddKey(9, 1), 5);
    EXPECT_EQ(curve[5].outTangent, 0.0f) << "flat at the end";

    // Move the key at time 1 to time 2.75.
    int moved = curve.MoveKey(1, Keyframe(2.75f, 11));
    // Without the moved key the times are 0, 2, 2.5, 3, 9, and 2.75 goes in at index 3. A caller
    // must go on with the returned index, since the old one now names another key.
    EXPECT_EQ(moved, 3);
    EXPECT_EQ(curve[3].value, 11.0f);
    for (int i = 1; i < curve.length(); ++i) EXPECT_LT(curve[i - 1].time, curve[i].time);
    // Onto an occupied time: the key keeps its old time.
    int kept = curve.MoveKey(3, Keyframe(3, 12));
    EXPECT_EQ(curve[kept].time, 2.75f);
    EXPECT_EQ(curve[kept].value, 12.0f);

    curve.RemoveKey(0);
    EXPECT_EQ(curve[0].time, 2.0f);
    EXPECT_THROW((void)curve[curve.length()], System::IndexOutOfRangeException);
}

TEST(AnimationCurveTest, BadIndexesLogAnErrorAndChangeNothing) {
    // The echo setting is global and is turned back on at the end. The EXPECT checks do not leave
    // the test early, so that line runs even after one fails.
    Debug::SetEchoToStderr(false);
    LogCapture capture;
    AnimationCurve curve{Keyframe(0, 0), Keyframe(1, 1)};
    curve.RemoveKey(2);
    curve.RemoveKey(-1);
    EXPECT_EQ(curve.MoveKey(5, Keyframe(0.5f, 3)), -1);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_EQ(capture.Count(LogType::Error), 3u);
    EXPECT_TRUE(capture.ContainsError("out of bounds"));
    Debug::SetEchoToStderr(true);
}

}  // namespace
