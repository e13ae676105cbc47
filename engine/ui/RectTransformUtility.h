#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform;

// Screen points against UI rectangles. Canvases are taken to lie in the screen plane (world
// x, y in screen pixels), which is where screen-space canvases put their elements.
class RectTransformUtility {
public:
    // The point on the rectangle's plane under the screen point, in the rectangle's local space;
    // false when the plane is edge-on to the screen.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
};

}  // namespace Engine
