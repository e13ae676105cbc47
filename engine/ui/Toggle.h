#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// An on/off control; a click flips it while interactable.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const noexcept { return isOn_; }
    // Tells the listeners when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool isOn_ = true;
};

}  // namespace Engine
