#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

enum class PointerButton { Left, Right, Middle };

// What the event system knows about one pointer (the mouse is -1, a touch its finger id).
class PointerEventData {
public:
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // The object under the pointer, the one that took the press, the raw object hit at the
    // press, and the one being dragged.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;

    bool used() const noexcept { return used_; }
    void Use() noexcept { used_ = true; }
    void Reset() noexcept { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace Engine
