/*
 * Polls input for a gesture and flips a flag that OnGUI reads to raise the debug event. OnUpdate
 * drives it: CheckClicksCount records clicks in a ring of times, then the switch tests are asked,
 * and a held flag keeps one gesture from toggling again on later frames. The flags and the
 * platform answer are static, so they outlive a component until ResetState clears them.
 */
#include "framework/core/logging/CustomGUI.h"

#include <limits>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {
float Now() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }
}  // namespace

System::Event<>& CustomGUI::OnDebugGUI() {
    static System::Event<> event;
    return event;
}

bool CustomGUI::IsDevicePlatform() {
    if (!isDevicePlatform) {
        const auto platform = Engine::Application::Platform();
        isDevicePlatform = platform == Engine::RuntimePlatform::Android || platform == Engine::RuntimePlatform::Ios;
    }
    return *isDevicePlatform;
}

bool CustomGUI::IsSimultaneousTouchesSwitchAvailable() { return IsDevicePlatform() && Engine::Input::touchCount() == 4; }

bool CustomGUI::IsRightMouseButtonSwitchAvailable() {
    return !IsDevicePlatform() && Engine::Input::GetMouseButtonDown(1);
}

void CustomGUI::ResetState() {
    needShowDebugGui = false;
    needShowDebugSwitch = false;
    isDevicePlatform.reset();
}

void CustomGUI::OnCreate() {
    SingletonBehaviour::OnCreate();
    // Switched off in this build: the component leaves at once.
    SetEnabled(false);
    Engine::Object::Destroy(this);
}

void CustomGUI::ResetClicks() {
    // The lowest float lies far before the time window, so an unfilled slot keeps the
    // multiple-click test false until clicksCount clicks are recorded. A negative clicksCount
    // gives an empty ring.
    clickTimes.assign(static_cast<std::size_t>(clicksCount > 0 ? clicksCount : 0), std::numeric_limits<float>::lowest());
    clickTimesIndex = 0;
}

bool CustomGUI::IsClickInClicksRect(const Engine::Vector2& position) const {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    return position.x >= clicksRectMinRelativePosition.x * width && position.x <= clicksRectMaxRelativePosition.x * width &&
           position.y >= clicksRectMinRelativePosition.y * height && position.y <= clicksRectMaxRelativePosition.y * height;
}

void CustomGUI::CheckClicksCount() {
    std::optional<Engine::Vector2> click;
    if (IsDevicePlatform()) {
        if (Engine::Input::touchCount() > 0) {
            const Engine::Touch first = Engine::Input::GetTouch(0);
            if (first.phase == Engine::TouchPhase::Began) click = first.position;
        }
    } else if (Engine::Input::GetMouseButtonDown(0)) {
        const Engine::Vector3 mouse = Engine::Input::mousePosition();
        click = Engine::Vector2(mouse.x, mouse.y);
    }
    // Leaving on a clicksCount of 0 or less also keeps the modulo below from dividing by zero.
    if (!click || clicksCount <= 0) return;
    // The ring follows an authored change of clicksCount.
    if (clickTimes.size() != static_cast<std::size_t>(clicksCount)) ResetClicks();
    if (!IsClickInClicksRect(*click)) return;
    // Overwrites the oldest time: with clicksCount 5 the index runs from 0 to 4 and returns to 0.
    clickTimes[static_cast<std::size_t>(clickTimesIndex)] = Now();
    clickTimesIndex = (clickTimesIndex + 1) % clicksCount;
}

bool CustomGUI::IsMultipleClicksSwitchAvailable() const {
    if (clickTimes.empty()) return false;
    const float windowStart = Now() - secondsForClicks;
    // One slot before the window is enough to refuse: at time 10 with 2 seconds, a click at 7.9
    // fails the test and one at 8 passes.
    for (float time : clickTimes)
        if (time < windowStart) return false;
    return true;
}

void CustomGUI::OnUpdate() {
    SingletonBehaviour::OnUpdate();
    CheckClicksCount();
    if (IsSimultaneousTouchesSwitchAvailable() || IsRightMouseButtonSwitchAvailable() || IsMultipleClicksSwitchAvailable()) {
        if (!needShowDebugSwitch) {
            needShowDebugSwitch = true;
            needShowDebugGui = !needShowDebugGui;
            // Without this the recorded clicks would keep the switch true, and the gesture held,
            // until they left the time window.
            ResetClicks();
        }
    } else {
        needShowDebugSwitch = false;
    }
    if (needShowDebugGui && shouldStopTouches) Engine::Input::ResetInputAxes();
}

void CustomGUI::OnGUI() {
    if (needShowDebugGui) OnDebugGUI().Raise();
}
