#pragma once

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Pixel area of the screen, origin at the bottom left.
struct ScreenArea {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Facts about the screen: a 1080 x 2400 portrait phone screen by default. Safe to read from any
// thread.
class Screen {
public:
    struct Facts {
        int width = 1080;
        int height = 2400;
        float dpi = 400.0f;
        ScreenOrientation orientation = ScreenOrientation::Portrait;
        // Below the camera cut-out and above the gesture bar.
        ScreenArea safeArea{0.0f, 48.0f, 1080.0f, 2256.0f};
    };

    static Facts Current();
    static void Set(Facts facts);
    static void Reset();

    static int Width();
    static int Height();
    static float Dpi();
    static ScreenOrientation Orientation();
    static ScreenArea SafeArea();
};

}  // namespace Engine
