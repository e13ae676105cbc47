/*
 * Reads the sprite's pixel size and applies it to the rectangle, which stays unchanged without a
 * sprite.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

Vector2 Image::NativeSize() const {
    if (!sprite) return Vector2::zero;
    Rect r = sprite->rect();
    return Vector2(r.width, r.height);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    Vector2 size = NativeSize();
    // With both anchors together, the size delta is the full size rather than an addition to the
    // anchored span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

}  // namespace Engine
