/*
 * Pins down the edge rules and distance conventions of the 2D rectangle, 3D box, plane and ray.
 * The shapes differ on purpose in what touching means: a rectangle leaves out its max edges, while
 * a box counts its whole surface. Ray directions are normalized on construction, so the distances
 * from box and plane hits are in world units. Several tests change one object step by step, so the
 * order of their lines matters.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAsserts.h"

namespace {

using namespace Engine;
using MathTest::Near;

TEST(RectTest, EdgesCentreAndSetters) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_TRUE(r.center() == Vector2(3, 5));
    EXPECT_TRUE(r.size() == Vector2(4, 6));
    EXPECT_TRUE(r.min() == Vector2(1, 2));
    EXPECT_TRUE(r.max() == Vector2(5, 8));
    // Width grows from 4 to 5 as x moves from 1 to 0.
    r.SetXMin(0);  // keeps the right edge
    EXPECT_EQ(r, Rect(0, 2, 5, 6));
    r.SetYMax(10);
    EXPECT_EQ(r, Rect(0, 2, 5, 8));
    // Moves without resizing: the corner becomes 0 - 5 / 2 = -2.5 and 0 - 8 / 2 = -4.
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-2.5f, -4, 5, 8));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 7), Rect(1, 2, 3, 5));
    EXPECT_EQ(Rect(0, 0, 1, 2).ToString(), "(x:0.00, y:0.00, width:1.00, height:2.00)");
}

// Leaving out the max edges means that a point on the border of two adjacent rectangles belongs to
// just one of them.
TEST(RectTest, ContainsIncludesMinEdgesOnly) {
    Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true}, {{5, 2}, true}, {{10, 2}, false}, {{5, 5}, false}, {{-0.1f, 2}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.ToString();
    // A negative size makes this span x 10 down to 0 and y 5 down to 0. The plain test finds
    // nothing inside; passing true accepts it. The included corner is then still the origin (10,
    // 5), and the far corner (0, 0) stays out.
    Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains(Vector2(5, 2)));
    EXPECT_TRUE(inverted.Contains(Vector3(5, 2, 0), true));
    EXPECT_TRUE(inverted.Contains(Vector3(10, 5, 0), true));
    EXPECT_FALSE(inverted.Contains(Vector3(0, 0, 0), true));
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5))) << "touching edges";
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
    // Covers 5 to 15 on both axes once its edges are put in order, which happens only when the
    // flag is true.
    Rect inverted(15, 15, -10, -10);
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));
    EXPECT_TRUE(Rect::NormalizedToPoint(r, {0.5f, 0.25f}) == Vector2(5, 2.5f));
    // y would be 20 / 10 = 2, but the result is clamped to 1.
    EXPECT_TRUE(Rect::PointToNormalized(r, {5, 20}) == Vector2(0.5f, 1));
}

TEST(BoundsTest, MinMaxEncapsulateAndExpand) {
    // The second argument is the full size, while extents holds half of it.
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_TRUE(b.extents == Vector3(1, 2, 3));
    EXPECT_TRUE(b.min() == Vector3(0, 0, 0));
    EXPECT_TRUE(b.max() == Vector3(2, 4, 6));
    b.Encapsulate(Vector3(-2, 1, 10));
    EXPECT_TRUE(b.min() == Vector3(-2, 0, 0));
    EXPECT_TRUE(b.max() == Vector3(2, 4, 10));
    // The added box spans -0.5..0.5, -10..10 and -0.5..0.5, so x keeps its range while y and the
    // lower z side grow.
    b.Encapsulate(Bounds({0, 0, 0}, {1, 20, 1}));
    EXPECT_TRUE(b.min() == Vector3(-2, -10, -0.5f));
    EXPECT_TRUE(b.max() == Vector3(2, 10, 10));
    // The amount is added to the full size, so each face moves out by 1: the size goes from (4,
    // 20, 10.5) to (6, 22, 12.5). A negative amount shrinks the box.
    b.Expand(2);
    EXPECT_TRUE(b.size() == Vector3(6, 22, 12.5f));
    b.Expand(Vector3(0, -2, 0));
    EXPECT_TRUE(b.size() == Vector3(6, 20, 12.5f));
    b.SetMinMax({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(b.center == Vector3(0.5f, 0.5f, 0.5f));
}

TEST(BoundsTest, ContainmentIntersectionAndDistance) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1})) << "surface counts";
    EXPECT_TRUE(b.Contains({0, 0.5f, -0.5f}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))) << "touching faces";
    EXPECT_TRUE(b.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(b.Intersects(Bounds({3, 0, 0}, {1, 1, 1})));
    EXPECT_TRUE(b.ClosestPoint({5, 0.5f, -7}) == Vector3(1, 0.5f, -1));
    EXPECT_TRUE(b.ClosestPoint({0.2f, 0.3f, 0.4f}) == Vector3(0.2f, 0.3f, 0.4f));
    // The nearest point is (1, 1, 0), so the offset is (3, 4, 0) and the square is 25. Points
    // inside give 0.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 5, 0}), 9.0f + 16.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({0.5f, 0, 0}), 0.0f);
}

TEST(BoundsTest, IntersectRayGivesTheEntryDistance) {
    // The box spans -1..1 in x and y and 4..6 in z, so a ray going forward from the origin enters
    // at 4. From inside, the entry lies behind the start and the distance is negative. The
    // diagonal ray covers 4 units in both x and z, hence 4 * sqrt(2).
    Bounds b({0, 0, 5}, {2, 2, 2});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {Ray({0, 0, 0}, Vector3::forward), true, 4},
        {Ray({0, 0, 0}, {0, 0, 7}), true, 4},  // direction is normalized
        {Ray({0, 0, 0}, Vector3::back), false, 0},
        {Ray({0, 3, 0}, Vector3::forward), false, 0},
        {Ray({0, 0, 5}, Vector3::right), true, -1},  // starts inside
        {Ray({-5, 0, 0}, Vector3(1, 0, 1)), true, std::sqrt(2.0f) * 4},
        {Ray({1, 1, 0}, Vector3::forward), true, 4},  // along an edge
    };
    for (const auto& c : cases) {
        // The odd start value proves that a miss also writes the distance, as 0.
        float distance = -99;
        EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit) << c.ray.ToString();
        EXPECT_NEAR(distance, c.distance, 1e-5f) << c.ray.ToString();
        EXPECT_EQ(b.IntersectRay(c.ray), c.hit);
    }
}

TEST(PlaneTest, DistanceSideAndRaycast) {
    // Points on the plane satisfy dot(normal, p) + distance = 0, so a plane through height 2
    // facing up stores -2.
    Plane ground(Vector3::up, Vector3(0, 2, 0));
    EXPECT_TRUE(ground.normal == Vector3::up);
    EXPECT_FLOAT_EQ(ground.distance, -2.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 5, 5}), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 0, 0}), -2.0f);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_TRUE(ground.SameSide({0, 0, 0}, {9, -4, 1}));
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({1, 7, 1}), {1, 2, 1}));

    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, Vector3::down), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    // The direction becomes unit length, so dropping 8 units along a 45 degree slope takes 8 *
    // sqrt(2).
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 1}), enter));
    EXPECT_NEAR(enter, 8.0f * std::sqrt(2.0f), 1e-4f);
    // The return value alone decides a hit. A plane behind the ray still writes its negative
    // distance, and a parallel one writes 0.
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::up), enter)) << "plane behind";
    EXPECT_FLOAT_EQ(enter, -8.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::right), enter)) << "parallel";
    EXPECT_EQ(enter, 0.0f);

    // The order of the points sets the facing: (b - a) x (c - a) is up here, and swapping the last
    // two would turn it down.
    Plane three({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(three.normal == Vector3::up);
    Plane flipped = ground.flipped();
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint({5, 5, 5}), -3.0f);
    // The stored distance goes from -2 to -1, which puts the surface at height 1, so the point at
    // height 2 is 1 above it.
    ground.Translate({0, 1, 0});
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 2, 0}), 1.0f) << "moves by -translation";
}

TEST(RayTest, PointsAlongTheUnitDirection) {
    // The length 10 is dropped, so GetPoint(3) moves 3 units and not 30.
    Ray ray({1, 1, 1}, {0, 0, 10});
    EXPECT_TRUE(ray.direction == Vector3::forward);
    EXPECT_TRUE(ray.GetPoint(3) == Vector3(1, 1, 4));
}

}  // namespace
