/*
 * Turns the fields authored on a component into one live tween and steers it. CreateTween is the
 * hub: it kills the previous tween, lets Build make a new one and puts the shared settings on it.
 * OnStart, DOPlay and DORestart go through it when the handle is inactive, while the pause,
 * complete and kill calls act on the handle directly.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tween {

Tween TweenAnimation::Build() {
    if (builder) return builder(*this);
    Transform* t = transform();
    switch (kind) {
        case Kind::Move: return DOMove(t, endValue, duration);
        case Kind::LocalMove: return DOLocalMove(t, endValue, duration);
        case Kind::Rotate: return DORotate(t, endValue, duration, rotateMode);
        case Kind::LocalRotate: return DOLocalRotate(t, endValue, duration, rotateMode);
        case Kind::Scale: return DOScale(t, endValue, duration);
        case Kind::AnchorPos: return DOAnchorPos(dynamic_cast<RectTransform*>(t), Vector2(endValue.x, endValue.y), duration);
        case Kind::Fade:
            // With both components present the graphic is faded and the canvas group is left
            // alone.
            if (Graphic* g = GetComponent<Graphic>()) return DOFade(g, endValue.x, duration);
            return DOFade(GetComponent<CanvasGroup>(), endValue.x, duration);
        case Kind::Color: return DOColor(GetComponent<Graphic>(), endColor, duration);
        case Kind::FillAmount: return DOFillAmount(GetComponent<Image>(), endValue.x, duration);
    }
    return Tween();
}

void TweenAnimation::CreateTween() {
    tween_->Kill();
    // A tween made by builder is given the settings below too, just like one of an authored kind.
    tween_.handle = Build();
    if (!tween_->IsActive()) return;
    if (easeCurve)
        tween_->SetEase(*easeCurve);
    else
        tween_->SetEase(ease);
    tween_->SetLoops(loops, loopType).SetDelay(delay).SetAutoKill(autoKill).SetUpdate(unscaled).SetRelative(isRelative);
    if (id.IsSet()) tween_->SetId(id);
    tween_->SetLink(gameObject());
    if (isFrom) tween_->From();
    if (!autoPlay) tween_->Pause();
}

void TweenAnimation::DOPlay() {
    if (!tween_->IsActive()) {
        bool wasAuto = autoPlay;
        // CreateTween pauses the new tween unless autoPlay is set, so the flag is raised for this
        // one call and then put back.
        autoPlay = true;
        CreateTween();
        autoPlay = wasAuto;
        return;
    }
    tween_->Play();
}

void TweenAnimation::DOPause() { tween_->Pause(); }
void TweenAnimation::DOTogglePause() { tween_->TogglePause(); }
void TweenAnimation::DORestart() {
    if (!tween_->IsActive()) {
        DOPlay();
        return;
    }
    tween_->Restart();
}
void TweenAnimation::DOComplete() { tween_->Complete(); }
void TweenAnimation::DOKill() { tween_->Kill(); }

void TweenAnimation::OnStart() {
    Component::OnStart();
    // A tween already made by an earlier DOPlay is kept, not built a second time.
    if (!tween_->IsActive()) CreateTween();
}

void TweenAnimation::OnDestroy() {
    Component::OnDestroy();
    tween_->Kill();
}

}  // namespace Engine::Tween
