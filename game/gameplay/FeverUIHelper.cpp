/*
 * Hides both fever texts at the start and plays their animations on request. Any reference may be
 * unset, and its step is then skipped.
 */
#include "game/gameplay/FeverUIHelper.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/shell/CurveAnimatedScale.h"

namespace Code {

namespace {

void PlayTexts(const Engine::Ref<CurveAnimatedScale>& animation) {
    if (animation) animation->Play();
}

void Hide(const Engine::Ref<CurveAnimatedScale>& animation) {
    if (animation) animation->gameObject()->SetActive(false);
}

}  // namespace

void FeverUIHelper::OnStart() {
    Component::OnStart();
    Hide(feverTextsAnimation);
    Hide(feverStartTextsAnimation);
}

void FeverUIHelper::PlayStart() { PlayTexts(feverStartTextsAnimation); }

void FeverUIHelper::PlayFinish(int, bool isPerfect, System::Action<> onFinish) {
    // Both texts are switched before the shared animation plays, so exactly one of the two is
    // active in it.
    if (feverText_Perfect) feverText_Perfect->SetActive(isPerfect);
    if (feverText_Good) feverText_Good->SetActive(!isPerfect);
    PlayTexts(feverTextsAnimation);
    // Runs without waiting for the animation, and before the particles.
    if (onFinish) onFinish();
    if (feverParticles) feverParticles->Play();
}

}  // namespace Code
