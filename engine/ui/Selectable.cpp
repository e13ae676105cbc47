/*
 * Turns pointer events and the interactable flag into one visual state. The handlers update the
 * two pointer flags, then EvaluateAndTransition derives the state afresh and hands it to the
 * virtual DoStateTransition. That hook also runs when the state is the same as before.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

Graphic* Selectable::targetGraphic() const { return targetGraphic_.Get(); }
void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = Ref<Graphic>(graphic); }

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // Dropping the press keeps the control from returning as Pressed when switched on again; the
    // pointer-inside flag stays, so it can return as Highlighted.
    if (!interactable_) pointerDown_ = false;
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

bool Selectable::IsPressed() const { return isActiveAndEnabled() && IsInteractable() && pointerDown_; }

SelectionState Selectable::currentSelectionState() const {
    // The first match wins, so a held control stays Pressed after the pointer leaves it.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition() { DoStateTransition(currentSelectionState(), false); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnDisable() {
    Component::OnDisable();
    pointerDown_ = false;
    pointerInside_ = false;
    // With both flags cleared first, this can only be Normal or Disabled.
    DoStateTransition(currentSelectionState(), true);
}

}  // namespace Engine
