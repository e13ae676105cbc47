/*
 * Evaluates Bezier points from their weighted control points and samples them into curves. The
 * curve methods hand Sample a lambda that calls the matching point method, and special cases are
 * passed on to a simpler curve. The curviness overload first derives a pivot, then joins the
 * ordinary quadratic path.
 */
#include "framework/core/math/Bezier.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Modules::General::Math {

namespace {

template <class Point>
std::vector<Engine::Vector3> Sample(int pointsCount, Point point) {
    std::vector<Engine::Vector3> points;
    if (pointsCount < 1) return points;
    points.reserve(static_cast<std::size_t>(pointsCount));
    // With 4 points t takes 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < pointsCount; ++i)
        points.push_back(point(static_cast<float>(i + 1) / static_cast<float>(pointsCount)));
    return points;
}

}  // namespace

Engine::Vector3 Bezier::GetLinearPoint(Vector3 start, Vector3 end, float t) {
    // t is not clamped, so values outside 0 to 1 extend the line past its ends.
    return start + (end - start) * t;
}

Engine::Vector3 Bezier::GetQuadraticPoint(Vector3 start, Vector3 end, Vector3 pivot, float t) {
    const float u = 1.0f - t;
    // The three weights add up to 1: t 0 gives start, t 1 gives end, and t 0.5 weighs them 0.25,
    // 0.5 and 0.25.
    return start * (u * u) + pivot * (2.0f * u * t) + end * (t * t);
}

Engine::Vector3 Bezier::GetCubicPoint(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2, float t) {
    const float u = 1.0f - t;
    return start * (u * u * u) + pivot1 * (3.0f * u * u * t) + pivot2 * (3.0f * u * t * t) +
           end * (t * t * t);
}

std::vector<Engine::Vector3> Bezier::GetLinearCurve(Vector3 start, Vector3 end, int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetLinearPoint(start, end, t); });
}

std::vector<Engine::Vector3> Bezier::GetQuadraticCurve(Vector3 start, Vector3 end, Vector3 pivot,
                                                       int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetQuadraticPoint(start, end, pivot, t); });
}

std::vector<Engine::Vector3> Bezier::GetCubicCurve(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2,
                                                   int points) {
    if (pivot1 == pivot2) return GetQuadraticCurve(start, end, pivot1, points);
    return Sample(points, [&](float t) { return GetCubicPoint(start, end, pivot1, pivot2, t); });
}

std::vector<Engine::Vector3> Bezier::GetQuadraticCurve(Vector3 start, Vector3 end, float curviness,
                                                       int pointsCount) {
    if (std::fabs(curviness) < Engine::Mathf::Epsilon) return GetLinearCurve(start, end, pointsCount);
    const float length = Vector3::Distance(start, end);
    const Vector3 middle = (start + end) * 0.5f;
    const float ux = middle.x - end.x;
    const float uy = middle.y - end.y;
    const float n = std::sqrt(ux * ux + uy * uy);
    // Ends that coincide or differ only in z leave no direction in the plane, and the division by
    // n below would fail.
    if (n == 0.0f) return GetLinearCurve(start, end, pointsCount);
    const float k = length / 2.0f * curviness;
    // From (0, 0) to (4, 0) with curviness 1, middle is (2, 0), ux is -2, n and k are 2, so the
    // pivot is (2, -2, 0).
    const Vector3 pivot(middle.x - uy * k / n, middle.y + ux * k / n, 0.0f);
    return GetQuadraticCurve(start, end, pivot, pointsCount);
}

}  // namespace Modules::General::Math
