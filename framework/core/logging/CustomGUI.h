#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "framework/core/singletons/SingletonBehaviour.h"
#include "runtime/Event.h"

// The on-screen debug switch. In this build it removes itself as soon as it is created, so
// Instance() answers null for the rest of the run; the gesture logic below stays dormant.
class CustomGUI : public Modules::General::SingletonBehaviour<CustomGUI> {
public:
    // Raised in each drawing pass while the debug GUI is shown.
    static System::Event<>& OnDebugGUI();

    bool shouldStopTouches = false;
    int clicksCount = 5;
    float secondsForClicks = 2.0f;
    Engine::Vector2 clicksRectMinRelativePosition{0.0f, 0.0f};
    Engine::Vector2 clicksRectMaxRelativePosition{1.0f, 1.0f};

    static bool IsDevicePlatform();

    // Every slot of the click ring becomes the lowest float value.
    void ResetClicks();
    // Inside the rectangle of relative screen positions, bounds included.
    bool IsClickInClicksRect(const Engine::Vector2& position) const;
    // Stores a click at `position` made at real time `now` when it falls inside the rectangle.
    void RegisterClick(const Engine::Vector2& position, float now);
    // The last clicksCount clicks all fell within secondsForClicks before `now`.
    bool IsMultipleClicksSwitchAvailable(float now) const;
    // One per-frame step of the switch: toggles once per held gesture.
    void UpdateSwitch(bool gestureAvailable);
    static bool NeedShowDebugGui() { return needShowDebugGui; }

protected:
    void OnCreate() override;

private:
    static inline bool needShowDebugGui = false;
    static inline bool needShowDebugSwitch = false;
    static inline std::optional<bool> isDevicePlatform;

    std::vector<float> clickTimes;
    int clickTimesIndex = 0;
};
