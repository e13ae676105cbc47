/*
 * Turns pointer events and the button's interactable state into scale tweens. A press or release
 * goes through Animate, which ends the running tween, records the new state and starts one scale;
 * a finished release hands over to UpdateIdleAnimation, which starts, keeps or stops the idle
 * pulse. The paths share currentState to tell which animation is running. OnCreate has to find the
 * button first: without one nothing animates.
 */
#include "game/shell/ButtonScaleBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace Code {

namespace Tw = Engine::Tween;

void ButtonScaleBehaviour::OnCreate() {
    Component::OnCreate();
    button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
}

void ButtonScaleBehaviour::OnEnable() {
    Component::OnEnable();
    UpdateIdleAnimation();
}

// Polls for a change of interactable. UpdateIdleAnimation stores the value it saw, so one change
// causes one re-evaluation.
void ButtonScaleBehaviour::OnUpdate() {
    Engine::Button* b = button.Get();
    if (b != nullptr && b->interactable() != lastInteractableCheck) UpdateIdleAnimation();
}

void ButtonScaleBehaviour::OnDisable() {
    StopButtonTweens();
    // Left at a press or release state, the next OnEnable would refuse to start the idle pulse.
    currentState = ButtonScaleState::None;
    Component::OnDisable();
}

void ButtonScaleBehaviour::OnDestroy() {
    StopButtonTweens();
    Component::OnDestroy();
}

void ButtonScaleBehaviour::SetIsEnabled(bool value) {
    if (value == isEnabled) return;
    isEnabled = value;
    UpdateIdleAnimation();
}

void ButtonScaleBehaviour::SetIsIdleBlocked(bool value) {
    if (value == isIdleBlocked) return;
    isIdleBlocked = value;
    UpdateIdleAnimation();
}

bool ButtonScaleBehaviour::InteractionActive() const {
    const Engine::Button* b = button.Get();
    // With disableIfNotInteractable off, a button that is not interactable still animates.
    return b != nullptr && isEnabled && (b->interactable() || !disableIfNotInteractable);
}

void ButtonScaleBehaviour::UpdateIdleAnimation() {
    Engine::Button* b = button.Get();
    if (b != nullptr) lastInteractableCheck = b->interactable();
    // A running press or release is left alone here; the release's completion calls this method
    // again.
    const bool pressOrRelease = currentState == ButtonScaleState::AnimatingPointerDown ||
                                currentState == ButtonScaleState::AnimatingPointerUp;
    if (InteractionActive() && enableIdleAnimation && !isIdleBlocked && !pressOrRelease && scaleUpIdleData &&
        scaleDownIdleData) {
        // Without this test each re-evaluation would stack another endless sequence on the button.
        if (currentState == ButtonScaleState::AnimatingIdle && Tw::IsTweening(b)) return;
        Engine::Transform* t = b->transform();
        Tw::Sequence idle = Tw::NewSequence();
        idle.Append(Tw::DOScale(t, scaleUpIdleData->scale, scaleUpIdleData->duration).SetEase(scaleUpIdleData->ease));
        idle.Append(
            Tw::DOScale(t, scaleDownIdleData->scale, scaleDownIdleData->duration).SetEase(scaleDownIdleData->ease));
        idle.SetTarget(b).SetLoops(-1, Tw::LoopType::Restart);
        currentState = ButtonScaleState::AnimatingIdle;
        return;
    }
    // With disableIfNotInteractable on, any failed idle condition ends the pulse. With it off,
    // only a block or SetIsEnabled(false) ends it here.
    if (b != nullptr && !pressOrRelease && !(isEnabled && !disableIfNotInteractable && !isIdleBlocked)) {
        StopButtonTweens();
        currentState = ButtonScaleState::None;
    }
}

void ButtonScaleBehaviour::OnPointerDown(Engine::PointerEventData&) {
    Animate(pointerDownScaleData, ButtonScaleState::AnimatingPointerDown, false);
}

void ButtonScaleBehaviour::OnPointerUp(Engine::PointerEventData&) {
    Release();
}

// Leaving the button counts as a release even if it was never pressed.
void ButtonScaleBehaviour::OnPointerExit(Engine::PointerEventData&) {
    Release();
}

void ButtonScaleBehaviour::Release() {
    Animate(pointerUpScaleData, ButtonScaleState::AnimatingPointerUp, true);
}

void ButtonScaleBehaviour::Animate(const std::shared_ptr<const ScaleData>& data, ButtonScaleState state,
                                   bool idleAfter) {
    StopButtonTweens();
    currentState = ButtonScaleState::None;
    if (!data || !InteractionActive()) return;
    currentState = state;
    const Engine::Ref<ButtonScaleBehaviour> self(this);
    Tw::DOScale(transform(), data->scale, data->duration)
        .SetEase(data->ease)
        .SetTarget(button.Get())
        .SetAutoKill(true)
        .OnComplete([self, idleAfter] {
            ButtonScaleBehaviour* s = self.Get();
            if (s == nullptr) return;
            // Cleared first, because UpdateIdleAnimation starts nothing while the state is still a
            // press or release.
            s->currentState = ButtonScaleState::None;
            if (idleAfter) s->UpdateIdleAnimation();
        });
}

void ButtonScaleBehaviour::StopButtonTweens() {
    if (Engine::Button* b = button.Get()) Tw::Kill(b, true);
}

}  // namespace Code
