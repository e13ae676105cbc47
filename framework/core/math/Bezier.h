#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace Modules::General::Math {

// Points and sampled curves of linear, quadratic and cubic Bezier curves. A curve of n points is
// sampled at t = (i + 1) / n for i = 0 .. n - 1: the start is left out, the last point is the
// end; no points for n below 1. Any thread.
class Bezier {
public:
    using Vector3 = Engine::Vector3;

    static Vector3 GetLinearPoint(Vector3 start, Vector3 end, float t);
    static Vector3 GetQuadraticPoint(Vector3 start, Vector3 end, Vector3 pivot, float t);
    static Vector3 GetCubicPoint(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2, float t);

    static std::vector<Vector3> GetLinearCurve(Vector3 start, Vector3 end, int pointsCount);
    static std::vector<Vector3> GetQuadraticCurve(Vector3 start, Vector3 end, Vector3 pivot, int pointsCount);
    // The quadratic curve through pivot1 when the pivots are (approximately) equal.
    static std::vector<Vector3> GetCubicCurve(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2,
                                              int points);
    // A quadratic curve whose pivot is the chord's midpoint moved perpendicular to the chord in
    // the x-y plane by half the chord's length times `curviness` (to the left of the direction
    // from end to start for positive values), at z 0. Curviness 0, or a chord of no length in
    // the x-y plane, gives the linear curve.
    static std::vector<Vector3> GetQuadraticCurve(Vector3 start, Vector3 end, float curviness,
                                                  int pointsCount);
};

}  // namespace Modules::General::Math
