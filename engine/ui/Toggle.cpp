/*
 * A left click on an active, interactable toggle flips its flag, which is stored before listeners
 * hear of it.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) return;
    isOn_ = value;
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace Engine
