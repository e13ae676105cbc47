/*
 * Passes values to animator parameters through components that do nothing while they hold no
 * animator.
 */
#include "game/shell/AnimationBool.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace Code {

void AnimationBool::OnStart() {
    Component::OnStart();
    animator = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
    if (TrueOnStart) Set(true);
    // Picks up the animator's real value. If the parameter begins as true, a cache left at false
    // would make a first Set(false) look like no change and skip it.
    if (Engine::Animator* a = animator.Get()) cachedValue = a->GetBool(triggerName);
}

// A call before OnStart finds no animator and is dropped, not remembered for later.
void AnimationBool::Set(bool value) {
    Engine::Animator* a = animator.Get();
    if (a == nullptr || value == cachedValue) return;
    cachedValue = value;
    a->SetBool(triggerName, value);
}

void AnimationTrigger::OnStart() {
    Component::OnStart();
    animator = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(triggerName);
}

void AnimationTrigger::OnEnable() {
    Component::OnEnable();
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(triggerName);
}

void RibbonController::StartRibbonAnimation() {
    if (animationStarted) return;
    animationStarted = true;
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Go");
}

}  // namespace Code
