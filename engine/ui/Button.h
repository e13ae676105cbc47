#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A control that runs its click listeners when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // What a click does: the listeners run when the button is active and interactable.
    void Press();
};

}  // namespace Engine
