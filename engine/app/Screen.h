#pragma once

#include "engine/math/Rect.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Facts about the screen: a 1080 x 2400 portrait phone screen by default. Safe to read from any
// thread.
class Screen {
public:
    struct Facts {
        int width = 1080;
        int height = 2400;
        float dpi = 400.0f;
        ScreenOrientation orientation = ScreenOrientation::Portrait;
        // In pixels from the bottom left: below the camera cut-out and above the gesture bar.
        Rect safeArea{0.0f, 48.0f, 1080.0f, 2256.0f};
    };

    static Facts Current();
    static void Set(Facts facts);
    static void Reset();

    static int Width();
    static int Height();
    static float Dpi();
    static ScreenOrientation Orientation();
    static Rect SafeArea();
};

}  // namespace Engine
