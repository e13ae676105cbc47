/*
 * Intersects a ray with a box by narrowing one parameter interval, enter to exit, over the three
 * pairs of faces; the ray hits if the interval is not empty and does not end behind the origin.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <ostream>
#include <utility>

#include "engine/math/Mathf.h"

namespace Engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vector3 lo = min(), hi = max();
    float enter = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.origin[axis];
        float direction = ray.direction[axis];
        if (std::fabs(direction) < 1e-12f) {
            // Parallel to this pair of faces: inside the slab or never.
            if (origin < lo[axis] || origin > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        // A negative direction meets the far face first, so the two are put in order.
        if (t0 > t1) std::swap(t0, t1);
        enter = Mathf::Max(enter, t0);
        exit = Mathf::Min(exit, t1);
    }
    if (exit < enter || exit < 0.0f) {
        distance = 0.0f;
        return false;
    }
    // For a box from -1 to 1 on each axis and direction (1, 0, 0), origin (-3, 0, 0) gives 2 and
    // the centre gives -1.
    distance = enter;
    return true;
}

std::ostream& operator<<(std::ostream& out, const Bounds& value) { return out << value.ToString(); }

}  // namespace Engine
