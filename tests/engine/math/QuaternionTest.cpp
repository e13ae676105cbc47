/*
 * Pins down the conventions of the quaternion type by comparing its results with rotations worked
 * out by hand. Angles are in degrees, the axes are left-handed so that a positive turn about up
 * takes forward to right, and a product applies its right factor first. Single known turns come
 * first, and later tests build on them: Euler order, conversion back to angles, facing a
 * direction, inversion, and interpolation. Where one rotation has several Euler triples or two
 * quaternion signs, the tests rebuild and compare the rotation rather than the raw numbers. The
 * tests share no state.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/RandomStream.h"
#include "runtime/Exceptions.h"
#include "tests/engine/math/MathAsserts.h"

namespace {

using namespace Engine;
using MathTest::Near;
using MathTest::SameRotation;

TEST(QuaternionTest, KnownRotationsOfTheAxes) {
    struct Case {
        Quaternion q;
        Vector3 v, expected;
    };
    // The axis (0, 5, 0) checks that an axis need not have unit length, and a zero axis gives no
    // turn. The 120 degree turn about (1, 1, 1) cycles x to y to z to x, so right becomes up.
    const Case cases[] = {
        {Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right},
        {Quaternion::Euler(0, 90, 0), Vector3::right, Vector3::back},
        {Quaternion::Euler(0, -90, 0), Vector3::forward, Vector3::left},
        {Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down},
        {Quaternion::Euler(90, 0, 0), Vector3::up, Vector3::forward},
        {Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up},
        {Quaternion::Euler(0, 0, 90), Vector3::up, Vector3::left},
        {Quaternion::Euler(0, 180, 0), Vector3(1, 2, 3), Vector3(-1, 2, -3)},
        {Quaternion::AngleAxis(90, Vector3::up), Vector3::forward, Vector3::right},
        {Quaternion::AngleAxis(90, {0, 5, 0}), Vector3::forward, Vector3::right},
        {Quaternion::AngleAxis(120, Vector3(1, 1, 1)), Vector3::right, Vector3::up},
        {Quaternion::AngleAxis(90, Vector3::zero), Vector3(1, 2, 3), Vector3(1, 2, 3)},
        {Quaternion::identity, Vector3(1, 2, 3), Vector3(1, 2, 3)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(c.q * c.v, c.expected, 1e-5f)) << c.q.ToString() << " * " << c.v.ToString();
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    const Quaternion q = Quaternion::Euler(30, 50, 70);
    const Vector3 v(0.3f, -1.2f, 2.0f);
    // Each step turns about a fixed world axis, so the order of these three statements is the
    // thing under test. Swapping two of them gives a different vector for these angles.
    Vector3 stepwise = Quaternion::AngleAxis(70, Vector3::forward) * v;
    stepwise = Quaternion::AngleAxis(30, Vector3::right) * stepwise;
    stepwise = Quaternion::AngleAxis(50, Vector3::up) * stepwise;
    EXPECT_TRUE(Near(q * v, stepwise, 1e-5f));
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(Vector3(30, 50, 70))));
    // a * b applies b first.
    Quaternion composed = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0);
    // The right factor takes forward to down, and the y turn leaves down alone. Applied the other
    // way round, forward would go to right and stay there, so this tells the two orders apart.
    EXPECT_TRUE(Near(composed * Vector3::forward, Vector3::down, 1e-5f));
    EXPECT_TRUE(Near(composed * Vector3::up, Vector3::right, 1e-5f));
}

TEST(QuaternionTest, EulerAnglesRoundTripIncludingGimbalLock) {
    const Vector3 angles[] = {
        {0, 0, 0},     {30, 45, 60},    {-30, -45, -60}, {10, 200, 350}, {89, 10, 20},   {90, 30, 40},
        {-90, 30, 40}, {270, 120, 15},  {90, 0, 0},      {180, 0, 0},    {0, 0, 180},    {45, 180, 90},
        {89.99f, 0, 5}, {120, 30, 200}, {360, 720, -360}, {0.001f, 0, 0}, {-89.5f, 250, 1},
    };
    // The angles themselves may come back different, because (x, y, z) and (180 - x, y + 180, z +
    // 180) are the same rotation: (120, 30, 200) equals (60, 210, 20). Hence the rebuilt rotation
    // is compared, not the triple.
    for (const Vector3& a : angles) {
        Quaternion q = Quaternion::Euler(a);
        Vector3 back = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // The range is half open: a full turn must come back as 0, not as 360.
            EXPECT_GE(back[i], 0.0f) << a.ToString();
            EXPECT_LT(back[i], 360.0f) << a.ToString();
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 2e-4f)) << a.ToString() << " -> " << back.ToString();
    }
}

TEST(QuaternionTest, EulerAnglesRebuildAnyRotation) {
    // The fixed seed makes a failing rotation repeatable, and the assertion in the loop stops at
    // the first one instead of printing up to 2000.
    RandomStream random(2024);
    for (int i = 0; i < 2000; ++i) {
        Quaternion q = random.rotation();
        Vector3 angles = q.eulerAngles();
        ASSERT_TRUE(SameRotation(Quaternion::Euler(angles), q, 2e-4f)) << q.ToString() << " -> " << angles.ToString();
    }
}

TEST(QuaternionTest, EulerAnglesAreTheGivenOnesWithinRangeAwayFromGimbalLock) {
    struct Case {
        Vector3 given, expected;
    };
    // With x between -90 and 90 the triple is unique once wrapped into [0, 360), so the numbers
    // can be compared directly: -30 comes back as 330 and 370 as 10. The last row sits just below
    // the wrap point.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 370, 0}, {10, 10, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.given).eulerAngles(), c.expected, 2e-3f)) << c.given.ToString();
    }
    // At x = 90 the z turn is folded into y.
    Vector3 locked = Quaternion::Euler(90, 30, 40).eulerAngles();
    // At x = 90 the z axis points straight down, so a z turn is a y turn backwards and the two
    // merge into y = 30 - 40 = -10, or 350. Sine is flat near 90 degrees, so small float errors
    // show up larger in x, which gets ten times the tolerance of z.
    EXPECT_NEAR(locked.x, 90.0f, 1e-2f);
    EXPECT_NEAR(locked.z, 0.0f, 1e-3f);
}

TEST(QuaternionTest, LookRotationFacesTheDirectionWithUpKeptUpward) {
    const Vector3 directions[] = {Vector3::right, Vector3::back, {1, 1, 1}, {0.2f, -0.9f, 0.1f}, {-3, 0.5f, 2}};
    for (const Vector3& d : directions) {
        Quaternion q = Quaternion::LookRotation(d);
        // A rotation keeps lengths, so the unit forward can match only the normalized direction;
        // (1, 1, 1) itself is 1.73 long.
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized(), 1e-5f)) << d.ToString();
        Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-5f);
        // Being at right angles to the direction also fits an upside-down pose, and the sign of y
        // rules that out. For (0.2, -0.9, 0.1), which looks steeply down, up.y is still about
        // 0.24.
        EXPECT_GT(up.y, 0.0f) << d.ToString();
        EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f) << "right stays level";
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // A custom up.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(rolled * Vector3::up, Vector3::right, 1e-5f));
}

TEST(QuaternionTest, LookRotationIsSafeForDegenerateInput) {
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero).Equals(Quaternion::identity));
    // Forward along up: still faces the direction, and the result is a valid rotation.
    for (Vector3 d : {Vector3::up, Vector3::down, Vector3(0, 3, 0)}) {
        // With the direction along up no roll is preferred, so the test asks only for unit length
        // and the right facing, not for a particular rotation.
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized(), 1e-5f)) << d.ToString();
    }
    // A zero up vector gives no hint for the roll either, but the direction must still be met.
    Quaternion noUp = Quaternion::LookRotation(Vector3::right, Vector3::zero);
    EXPECT_TRUE(Near(noUp * Vector3::forward, Vector3::right, 1e-5f));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionIntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite pairs have a zero cross product, so it yields no axis and one at right angles has
    // to be chosen. Two pairs also differ in length, (0, 0, 2) against (0, 0, -5) and (1, 1, 0)
    // against (2, 2, 0), which must not affect the turn.
    const Case cases[] = {
        {Vector3::forward, Vector3::right}, {{1, 2, 3}, {-2, 0.5f, 1}}, {Vector3::up, Vector3::down},
        {Vector3::right, Vector3::left},    {{0, 0, 2}, {0, 0, -5}},     {{1, 1, 0}, {2, 2, 0}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-5f))
            << c.from.ToString() << " -> " << c.to.ToString();
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Shortest: the axis at right angles to both stays put.
    Quaternion q = Quaternion::FromToRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(q * Vector3::up, Vector3::up, 1e-5f));
    // A zero vector has no direction to turn from, and the result is exactly the identity.
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up).Equals(Quaternion::identity));
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(20, -75, 130);
    const Vector3 v(1, -2, 0.5f);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
    // A non-unit quaternion still inverts.
    Quaternion scaled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    // The scaled quaternion has length 2, so the inverse must divide the conjugate by the squared
    // length 4. The conjugate alone would give w = 4, and dividing by the length would give 2.
    Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-5f);
}

TEST(QuaternionTest, EqualityUsesTheDotAndAngleIgnoresTheSign) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    // After normalizing, a change of 1e-4 in one component moves the dot product by at most about
    // 5e-9, too little to count as a difference.
    EXPECT_TRUE(q == Quaternion(q.x + 1e-4f, q.y, q.z, q.w).normalized());
    EXPECT_FALSE(q == negated);  // same rotation, but == compares the signed dot
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, negated), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The headings are 340 degrees apart one way and 20 the other; the smaller angle is reported.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    // One degree gives a dot product of cos(0.5 degrees), about 0.99996, which must already count
    // as different. This bounds how loose the equality may become.
    EXPECT_FALSE(Quaternion::Euler(0, 1, 0) == Quaternion::identity);
}

TEST(QuaternionTest, SlerpAndLerpTakeTheShorterArc) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The negated quaternion is the same rotation but has a negative dot product with a. Without a
    // sign flip the blend would take the 270 degree way round, and its midpoint would be 135
    // degrees the wrong way instead of 45.
    Quaternion negatedB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0)));
    Quaternion lerped = Quaternion::Lerp(a, negatedB, 0.5f);
    // A straight blend of two unit quaternions falls inside the unit sphere, here to a length of
    // cos(22.5 degrees) = 0.92, so Lerp has to normalize its result.
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(lerped, Quaternion::Euler(0, 45, 0)));
    // 350 to 10 degrees goes through 0, not 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                             Quaternion::identity));
    // Nearly equal rotations stay well defined.
    Quaternion tiny = Quaternion::Euler(0, 0.001f, 0);
    // The usual slerp formula divides by the sine of the angle between its inputs, which is almost
    // zero here. The tight tolerance shows that the tiny half step is still resolved.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, tiny, 0.5f), Quaternion::Euler(0, 0.0005f, 0), 1e-6f));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheDelta) {
    Quaternion from = Quaternion::identity;
    Quaternion to = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0)));
    // Only 90 degrees remain, so a step of 120 stops at the target instead of passing it.
    EXPECT_TRUE(Quaternion::RotateTowards(from, to, 120) == to);
    EXPECT_TRUE(Quaternion::RotateTowards(to, to, 5).Equals(to));
}

TEST(QuaternionTest, AngleAxisRoundTripAndNormalize) {
    // The axis has length 5, so it comes back as (0, 3/5, 4/5).
    Quaternion q = Quaternion::AngleAxis(75, Vector3(0, 3, 4));
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, {0, 0.6f, 0.8f}, 1e-5f));
    // No turn has no particular axis, so only the angle is checked.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_FLOAT_EQ(angle, 0.0f);
    // A zero quaternion cannot be scaled to unit length, and the identity stands in for it.
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).normalized().Equals(Quaternion::identity));
    Quaternion n = Quaternion(0, 2, 0, 0).normalized();
    EXPECT_TRUE(n.Equals({0, 1, 0, 0}));
    EXPECT_THROW((void)q[4], System::IndexOutOfRangeException);
}

}  // namespace
