#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during a frame; positions in screen pixels from the lower left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    Vector2 rawPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace Engine
