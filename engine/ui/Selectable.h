#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Base of the UI controls: interactable flag, pointer inside/down tracking and the visual state
// derived from them. Overrides of the pointer handlers call the base first.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and not switched off by a canvas group above.
    bool IsInteractable() const;
    // Held down by the pointer while interactable.
    bool IsPressed() const;
    bool isPointerInside() const noexcept { return pointerInside_; }
    SelectionState currentSelectionState() const;

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    // Runs whenever the visual state may have changed.
    virtual void DoStateTransition(SelectionState state, bool instant) {
        (void)state;
        (void)instant;
    }
    void EvaluateAndTransition();

private:
    Ref<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace Engine
