#pragma once

namespace Engine {

// Padding inside a rectangle, in pixels.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const noexcept { return left + right; }
    int vertical() const noexcept { return top + bottom; }
};

}  // namespace Engine
