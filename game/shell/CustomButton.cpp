/*
 * Raises the button's own event first and then forwards the same event data to the base button, so
 * subscribers run before the base reacts.
 */
#include "game/shell/CustomButton.h"

namespace Code {

void CustomButton::OnPointerDown(Engine::PointerEventData& eventData) {
    PointerDown.Raise();
    Button::OnPointerDown(eventData);
}

void CustomButton::OnPointerUp(Engine::PointerEventData& eventData) {
    PointerUp.Raise();
    Button::OnPointerUp(eventData);
}

}  // namespace Code
