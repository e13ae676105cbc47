#pragma once

namespace Engine {

class RectTransform;

// The minimum, preferred and flexible sizes of a layout element along an axis (0 horizontal,
// 1 vertical). A LayoutElement's set values win; otherwise the largest of what its layout group,
// image (the sprite's size) or text (the laid-out text) ask for. Preferred is at least minimum.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    // Whether the element takes part in its parent's layout (active, not ignoring layout).
    static bool TakesPart(const RectTransform* rect);
};

}  // namespace Engine
