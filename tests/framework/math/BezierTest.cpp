#include <gtest/gtest.h>

#include <vector>

#include "framework/core/math/Bezier.h"

namespace {

using Engine::Vector3;
using Modules::General::Math::Bezier;

void ExpectPoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f) << i;
    }
}

TEST(BezierTest, PointsFollowTheirFormulas) {
    const Vector3 s(0, 0, 0), e(4, 0, 0), p1(0, 4, 0), p2(4, 4, 2);
    ExpectPoints({Bezier::GetLinearPoint(s, e, 0.25f)}, {Vector3(1, 0, 0)});
    // (1-t)^2 s + 2(1-t)t p + t^2 e at t = 0.5: 0.5 p + 0.25 e
    ExpectPoints({Bezier::GetQuadraticPoint(s, e, p1, 0.5f)}, {Vector3(1, 2, 0)});
    // at t = 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8
    ExpectPoints({Bezier::GetCubicPoint(s, e, p1, p2, 0.5f)}, {Vector3(2, 3, 0.75f)});
    ExpectPoints({Bezier::GetCubicPoint(s, e, p1, p2, 0.0f), Bezier::GetCubicPoint(s, e, p1, p2, 1.0f)},
                 {s, e});
}

TEST(BezierTest, CurvesLeaveOutTheStartAndEndAtTheEnd) {
    ExpectPoints(Bezier::GetLinearCurve(Vector3(0, 0, 0), Vector3(4, 8, 0), 4),
                 {Vector3(1, 2, 0), Vector3(2, 4, 0), Vector3(3, 6, 0), Vector3(4, 8, 0)});
    EXPECT_TRUE(Bezier::GetLinearCurve(Vector3(), Vector3(1, 1, 1), 0).empty());
    EXPECT_TRUE(Bezier::GetQuadraticCurve(Vector3(), Vector3(1, 1, 1), Vector3(), -3).empty());
}

TEST(BezierTest, EqualPivotsMakeTheQuadraticCurve) {
    const Vector3 s(0, 0, 0), e(6, 0, 0), p(3, 5, 1);
    ExpectPoints(Bezier::GetCubicCurve(s, e, p, p, 5), Bezier::GetQuadraticCurve(s, e, p, 5));
    const auto cubic = Bezier::GetCubicCurve(s, e, p, Vector3(3, -5, 1), 5);
    EXPECT_NE(cubic[1].y, Bezier::GetQuadraticCurve(s, e, p, 5)[1].y);
}

TEST(BezierTest, CurvinessMovesThePivotAcrossTheChord) {
    const Vector3 s(0, 0, 3), e(4, 0, 3);
    ExpectPoints(Bezier::GetQuadraticCurve(s, e, 0.0f, 4), Bezier::GetLinearCurve(s, e, 4));
    // Chord length 4, midpoint (2, 0): curviness 1 moves the pivot 2 to the left of end->start
    // (facing -x, left is -y); z goes to 0.
    ExpectPoints(Bezier::GetQuadraticCurve(s, e, 1.0f, 2),
                 Bezier::GetQuadraticCurve(s, e, Vector3(2, -2, 0), 2));
    ExpectPoints(Bezier::GetQuadraticCurve(s, e, -0.5f, 2),
                 Bezier::GetQuadraticCurve(s, e, Vector3(2, 1, 0), 2));
    // A chord with no extent in the x-y plane has no direction to bend across.
    ExpectPoints(Bezier::GetQuadraticCurve(Vector3(1, 1, 0), Vector3(1, 1, 5), 1.0f, 2),
                 Bezier::GetLinearCurve(Vector3(1, 1, 0), Vector3(1, 1, 5), 2));
}

}  // namespace
