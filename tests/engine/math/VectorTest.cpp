/*
 * Checks the two, three and four component vectors with small cases whose results can be worked
 * out by hand. Two kinds of comparison run through the tests: == allows a distance of about 1e-5,
 * while Equals is exact and is used where a result must be returned untouched or come out without
 * rounding. Degenerate input such as zero vectors, zero normals and equal points has defined
 * results, and these are pinned next to the ordinary cases. The damping test is the one place
 * where state passes from call to call, through its velocity argument.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include "runtime/Exceptions.h"
#include "tests/engine/math/MathAsserts.h"

namespace {

using namespace Engine;
using MathTest::Near;

TEST(VectorTest, EqualityIsWithinOneHundredThousandth) {
    struct Case {
        Vector3 a, b;
        bool equal;
    };
    // The limit applies to the length of the difference, not to single components: in the last row
    // x and y each differ by 8e-6, under the limit, but together by 1.13e-5.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true},
        {{1, 2, 3}, {1.000009f, 2, 3}, true},
        {{1, 2, 3}, {1.00002f, 2, 3}, false},
        {{0, 0, 0}, {6e-6f, 6e-6f, 0}, true},   // length 8.5e-6
        {{0, 0, 0}, {8e-6f, 8e-6f, 0}, false},  // length 1.13e-5
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " vs " << c.b.ToString();
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000005f, 2));
    // The same pair that passes == above fails Equals, so the two are not interchangeable.
    EXPECT_FALSE(Vector2(1, 2).Equals(Vector2(1.000005f, 2)));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000005f));
    EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.0001f));
}

TEST(VectorTest, NormalizedGivesUnitLengthAndZeroForTinyVectors) {
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}, 1e-6f));
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).sqrMagnitude(), 25.0f);
    // A vector of length 5e-6 is under the 1e-5 cutoff and becomes zero rather than a unit vector
    // made mostly of rounding error.
    EXPECT_TRUE(Vector3(5e-6f, 0, 0).normalized().Equals(Vector3::zero));
    EXPECT_TRUE(Vector3::zero.normalized().Equals(Vector3::zero));
    EXPECT_TRUE(Vector2(0, 5e-6f).normalized().Equals(Vector2::zero));
    EXPECT_TRUE(Vector4(0, 0, 0, 5e-6f).normalized().Equals(Vector4::zero));
    Vector3 v(0, -2, 0);
    v.Normalize();
    EXPECT_TRUE(v.Equals(Vector3::down));
    EXPECT_FLOAT_EQ(Vector2(6, 8).normalized().x, 0.6f);
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    // Going round in the order right, up, forward, the cross product of two neighbours is the
    // third axis. Swapping the operands flips the sign, as the fourth check shows.
    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);
    EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right);
    EXPECT_TRUE(Vector3::Cross(Vector3::forward, Vector3::right) == Vector3::up);
    EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::right) == Vector3::back);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(VectorTest, AngleInDegreesAndZeroForZeroVectors) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // Length does not matter, so (2, 0, 0) is at 0 degrees from right. A zero vector has no
    // direction and gives 0, and so does one of length 1e-16, although it is formally at 90
    // degrees.
    const Case cases[] = {
        {Vector3::right, Vector3::up, 90}, {Vector3::right, Vector3::left, 180}, {Vector3::right, {2, 0, 0}, 0},
        {{1, 1, 0}, {1, 0, 0}, 45},        {Vector3::zero, Vector3::up, 0},      {{1e-16f, 0, 0}, Vector3::up, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f) << c.from.ToString() << c.to.ToString();
    }
    // The third argument is the axis that decides the sign: seen about up, turning from forward to
    // right is positive and to left negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, -3}), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -3}), -90.0f, 1e-3f);
}

TEST(VectorTest, ProjectionsAndReflection) {
    // The dot product 8 over the squared length 4 gives 2, and 2 * (0, 2, 0) = (0, 4, 0), so the
    // length of the second vector cancels out.
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Vector3::Project({3, 4, 5}, Vector3::zero).Equals(Vector3::zero));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 3, 0}), {3, 0, 5}));
    // A zero normal defines no plane, so nothing is removed from the vector.
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::zero), {3, 4, 5}));
    // The dot product with the normal is -1, and (1, -1, 0) + 2 * (0, 1, 0) = (1, 1, 0).
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    EXPECT_TRUE(Vector2::Reflect({1, -1}, Vector2::up) == Vector2(1, 1));
    EXPECT_TRUE(Vector2::Perpendicular({1, 0}) == Vector2(0, 1));
}

TEST(VectorTest, LerpClampsAndUnclampedExtrapolates) {
    Vector3 a(0, 0, 0), b(10, -10, 2);
    EXPECT_TRUE(Vector3::Lerp(a, b, 0.25f) == Vector3(2.5f, -2.5f, 0.5f));
    // Lerp limits the fraction to [0, 1], so 2.0 acts as 1 and -1.0 as 0, while LerpUnclamped
    // carries on past the end to twice b.
    EXPECT_TRUE(Vector3::Lerp(a, b, 2.0f) == b);
    EXPECT_TRUE(Vector3::Lerp(a, b, -1.0f) == a);
    EXPECT_TRUE(Vector3::LerpUnclamped(a, b, 2.0f) == Vector3(20, -20, 4));
    EXPECT_TRUE(Vector2::Lerp({0, 0}, {4, 8}, 1.5f) == Vector2(4, 8));
    EXPECT_TRUE(Vector4::Lerp({0, 0, 0, 0}, {4, 8, 0, 1}, 0.5f) == Vector4(2, 4, 0, 0.5f));
}

TEST(VectorTest, MoveTowardsStepsWithoutOvershootAndClampMagnitudeLimitsLength) {
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    // A step longer than the way left returns the target exactly, so a caller can test for
    // arrival.
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 30).Equals({10, 0, 0}));
    EXPECT_TRUE(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 3).Equals({1, 1, 1}));
    // A negative step moves away from the target, and no limit applies in that direction.
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -2), {-2, 0, 0}));
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 4}, 1) == Vector2(0, 1));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
    // A vector already within the limit comes back unchanged, without a rescaling that could round
    // it.
    EXPECT_TRUE(Vector3::ClampMagnitude({0, 3, 0}, 5).Equals({0, 3, 0}));
}

TEST(VectorTest, ComponentWiseHelpersAndDistance) {
    EXPECT_TRUE(Vector3::Scale({1, 2, 3}, {2, 3, -1}).Equals({2, 6, -3}));
    EXPECT_TRUE(Vector3::Min({1, 5, -3}, {2, 3, -1}).Equals({1, 3, -3}));
    EXPECT_TRUE(Vector3::Max({1, 5, -3}, {2, 3, -1}).Equals({2, 5, -1}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_TRUE((Vector2(1, 2) * Vector2(3, 4)).Equals({3, 8}));
    EXPECT_TRUE((Vector3(2, 4, 6) / 2.0f).Equals({1, 2, 3}));
    EXPECT_TRUE((-Vector3(1, -2, 3)).Equals({-1, 2, -3}));
    Vector3 v(1, 1, 1);
    v += Vector3(1, 2, 3);
    v *= 2.0f;
    EXPECT_TRUE(v.Equals({4, 6, 8}));
}

TEST(VectorTest, ConversionsDropOrZeroTheMissingComponents) {
    // The copy-initializations in this test compile only while the conversions are implicit.
    // Marking one explicit would break callers that mix vector sizes.
    Vector3 fromTwo = Vector2(1, 2);
    EXPECT_TRUE(fromTwo.Equals({1, 2, 0}));
    Vector2 fromThree = Vector3(1, 2, 3);
    EXPECT_TRUE(fromThree.Equals({1, 2}));
    Vector4 fromThreeToFour = Vector3(1, 2, 3);
    EXPECT_TRUE(fromThreeToFour.Equals({1, 2, 3, 0}));
    Vector3 fromFour = Vector4(1, 2, 3, 4);
    EXPECT_TRUE(fromFour.Equals({1, 2, 3}));
}

TEST(VectorTest, IndexReadsAndWritesComponentsAndRejectsOthers) {
    Vector3 v(1, 2, 3);
    v[2] = 7;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v.z, 7.0f);
    Vector4 q(1, 2, 3, 4);
    EXPECT_EQ(q[3], 4.0f);
    // The exception is caught by hand because its message is checked as well as its type. FAIL is
    // reached only if the read did not throw.
    try {
        (void)v[3];
        FAIL() << "no exception";
    } catch (const System::IndexOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "Invalid Vector3 index!");
    }
    EXPECT_THROW((void)Vector2(1, 2)[-1], System::IndexOutOfRangeException);
    EXPECT_THROW((void)q[4], System::IndexOutOfRangeException);
}

TEST(VectorTest, SlerpTurnsDirectionsAndLerpsLengths) {
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward, 0.5f), Vector3(1, 0, 1).normalized()));
    // Direction and length are blended separately: halfway between right and forward in direction,
    // and halfway between 1 and 3 in length, hence the factor 2.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, {0, 0, 3}, 0.5f), Vector3(1, 0, 1).normalized() * 2.0f));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward, 5.0f), Vector3::forward));
    Vector3 half = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);  // opposite: any right angle
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right), 0.0f, 1e-5f);
}

TEST(VectorTest, SmoothDampReachesTargetWithoutOvershoot) {
    // SmoothDamp reads and updates the velocity, so the same variable must be passed on each
    // frame. Starting each call from rest would change the motion.
    Vector3 position(0, 0, 0), velocity;
    const Vector3 target(10, 5, 0);
    float lastDistance = Vector3::Distance(position, target);
    // 300 frames of 1/60 second make 5 seconds, many times the smoothing time of 0.3, so the
    // position has time to settle within the tolerance of ==.
    for (int frame = 0; frame < 300; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(position.x, target.x);
        float distance = Vector3::Distance(position, target);
        // The distance may stall but not grow, which would reveal an overshoot or a swing back on
        // either axis.
        EXPECT_LE(distance, lastDistance);
        lastDistance = distance;
    }
    EXPECT_TRUE(position == target);
    // A speed limit bounds each step.
    Vector2 p(0, 0), v;
    Vector2 next = Vector2::SmoothDamp(p, {100, 0}, v, 0.1f, 2.0f, 0.5f);
    EXPECT_LE(next.x, 2.0f * 0.1f + 1e-5f);  // at most maxSpeed * smoothTime away
    EXPECT_GT(next.x, 0.0f);
}

TEST(VectorTest, TextShowsTwoDecimals) {
    // The value -3.126 is clear of a rounding tie, so the expected -3.13 does not depend on how
    // halves are rounded.
    EXPECT_EQ(Vector3(1, 2.5f, -3.126f).ToString(), "(1.00, 2.50, -3.13)");
    EXPECT_EQ(Vector2(0.5f, 1).ToString(), "(0.50, 1.00)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.00, 2.00, 3.00, 4.00)");
}

}  // namespace
