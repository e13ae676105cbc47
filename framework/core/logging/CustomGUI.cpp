#include "framework/core/logging/CustomGUI.h"

#include <limits>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"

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

void CustomGUI::OnCreate() {
    SingletonBehaviour::OnCreate();
    // Switched off in this build: the component leaves at once.
    SetEnabled(false);
    Engine::Object::Destroy(this);
}

void CustomGUI::ResetClicks() {
    clickTimes.assign(static_cast<std::size_t>(clicksCount > 0 ? clicksCount : 0), std::numeric_limits<float>::lowest());
    clickTimesIndex = 0;
}

bool CustomGUI::IsClickInClicksRect(const Engine::Vector2& position) const {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    return position.x >= clicksRectMinRelativePosition.x * width && position.x <= clicksRectMaxRelativePosition.x * width &&
           position.y >= clicksRectMinRelativePosition.y * height && position.y <= clicksRectMaxRelativePosition.y * height;
}

void CustomGUI::RegisterClick(const Engine::Vector2& position, float now) {
    if (clicksCount <= 0) return;
    if (clickTimes.size() != static_cast<std::size_t>(clicksCount)) ResetClicks();
    if (!IsClickInClicksRect(position)) return;
    clickTimes[static_cast<std::size_t>(clickTimesIndex)] = now;
    clickTimesIndex = (clickTimesIndex + 1) % clicksCount;
}

bool CustomGUI::IsMultipleClicksSwitchAvailable(float now) const {
    if (clickTimes.empty()) return false;
    for (float time : clickTimes)
        if (time < now - secondsForClicks) return false;
    return true;
}

void CustomGUI::UpdateSwitch(bool gestureAvailable) {
    if (gestureAvailable) {
        if (!needShowDebugSwitch) {
            needShowDebugSwitch = true;
            needShowDebugGui = !needShowDebugGui;
            ResetClicks();
        }
    } else {
        needShowDebugSwitch = false;
    }
}
