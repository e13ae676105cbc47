/*
 * Turns the engine's drag callbacks into one flag with a change event, and adds up frame time
 * while the flag is set.
 */
#include "game/metagame/ScrollRectHandler.h"

#include "engine/core/Time.h"

namespace Code {

void ScrollRectHandler::IsDragging(bool value) {
    if (value == isDragging) return;
    isDragging = value;
    // Cleared only on a start, so the length of the last drag stays readable after it ends.
    if (value) lastTouchDuration = 0.0f;
    OnDragStateChanged.Raise(value);
}

void ScrollRectHandler::OnBeginDrag(Engine::PointerEventData& /*eventData*/) {
    IsDragging(true);
}

void ScrollRectHandler::OnEndDrag(Engine::PointerEventData& /*eventData*/) {
    IsDragging(false);
}

void ScrollRectHandler::OnUpdate() {
    Engine::Component::OnUpdate();
    if (isDragging) lastTouchDuration += Engine::Time::deltaTime();
}

}  // namespace Code
