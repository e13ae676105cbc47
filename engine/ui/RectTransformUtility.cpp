/*
 * Tests screen points against UI rectangles by casting a line along the forward axis from the
 * point at z 0, with screen coordinates taken directly as world coordinates.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    localPoint = Vector2::zero;
    if (!rect) return false;
    Vector3 normal = rect->forward();
    Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    Vector3 direction = Vector3::forward;
    float facing = Vector3::Dot(normal, direction);
    // A rectangle seen edge-on has no single hit point, and the division below would blow up.
    if (std::fabs(facing) < 1e-6f) return false;
    float t = Vector3::Dot(normal, rect->position() - origin) / facing;
    Vector3 hit = origin + direction * t;
    Vector3 local = rect->InverseTransformPoint(hit);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    Rect r = rect->rect();
    // Compared in local space, so rotation and scale are accounted for. Points on the edges count
    // as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Engine
