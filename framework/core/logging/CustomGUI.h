#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "framework/core/singletons/SingletonBehaviour.h"
#include "runtime/Event.h"

// The on-screen debug switch, a scene singleton on the main thread. In this build it removes
// itself as soon as it is created, so Instance() answers null for the rest of the run and the
// gesture logic below stays dormant. Had it lived, each frame it would read the engine's input:
// four simultaneous touches (on a device), the right mouse button (elsewhere), or clicksCount
// clicks inside the click rectangle within secondsForClicks real seconds toggle the debug GUI,
// once per held gesture.
class CustomGUI : public Modules::General::SingletonBehaviour<CustomGUI> {
public:
    // Raised in each drawing pass while the debug GUI is shown.
    static System::Event<>& OnDebugGUI();

    // While the GUI is shown, reset the engine's input axes each frame so the game ignores input.
    bool shouldStopTouches = false;
    int clicksCount = 5;
    float secondsForClicks = 2.0f;
    // Fractions of the screen's width and height.
    Engine::Vector2 clicksRectMinRelativePosition{0.0f, 0.0f};
    Engine::Vector2 clicksRectMaxRelativePosition{1.0f, 1.0f};

    // Android or iPhone; asked once and kept.
    static bool IsDevicePlatform();
    // On a device, exactly four touches are down.
    static bool IsSimultaneousTouchesSwitchAvailable();
    // Not on a device, and the right mouse button went down this frame.
    static bool IsRightMouseButtonSwitchAvailable();
    // The last clicksCount clicks all fell within secondsForClicks before now (real time).
    bool IsMultipleClicksSwitchAvailable() const;

    // Every slot of the click ring becomes the lowest float value.
    void ResetClicks();
    // Takes this frame's click (on a device the first touch when it began this frame, elsewhere
    // the left mouse button going down) and keeps its real time when it is inside the rectangle.
    void CheckClicksCount();
    // Inside the rectangle of relative screen positions (pixels from the lower left), bounds included.
    bool IsClickInClicksRect(const Engine::Vector2& position) const;

    // The drawing pass: raises OnDebugGUI while the debug GUI is shown. The engine draws nothing
    // on screen yet, so a host with a drawing pass calls it once per pass.
    void OnGUI();

    static bool NeedShowDebugGui() { return needShowDebugGui; }
    // Forgets the shown and held flags and the platform answer (for a new run, e.g. in tests).
    static void ResetState();

protected:
    void OnCreate() override;
    // Clicks, then the switches (toggling once per held gesture), then, while shown with
    // shouldStopTouches, the input reset.
    void OnUpdate() override;

private:
    static inline bool needShowDebugGui = false;
    static inline bool needShowDebugSwitch = false;
    static inline std::optional<bool> isDevicePlatform;

    std::vector<float> clickTimes;
    int clickTimesIndex = 0;
};
