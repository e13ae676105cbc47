/*
 * Runs the hint as a small state machine driven by tween callbacks. A loss stamps creamLostTime_
 * and starts the grow tween, whose completion starts the idle pulse and stamps showTime_; OnUpdate
 * compares both stamps with the clock and calls Hide, whose shrink tween deactivates the object
 * and clears them. The two flags keep either tween from being started twice, and OnDisable resets
 * everything at once.
 */
#include "game/gameplay/DontLooseCreamController.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "runtime/Clock.h"

namespace Code {

double DontLooseCreamController::Now() { return System::Clock::Monotonic().TotalSeconds(); }

void DontLooseCreamController::Bind(System::Func<bool> isTubeInFeverZone) {
    isTubeInFeverZone_ = std::move(isTubeInFeverZone);
}

bool DontLooseCreamController::LoadSettings(const std::string& path) {
    auto loaded = Engine::Resources::Load<DontLooseCreamSettings>(path);
    if (!loaded) {
        Engine::Debug::LogError(fmt::format("DontLooseCreamController: settings {} are missing", path));
        return false;
    }
    settings = *loaded;
    return true;
}

bool DontLooseCreamController::InFeverZone() const { return isTubeInFeverZone_ ? isTubeInFeverZone_() : false; }

bool DontLooseCreamController::Visible() const {
    return dontLooseCream && dontLooseCream->gameObject()->activeSelf();
}

void DontLooseCreamController::OnCreate() {
    Component::OnCreate();
    if (dontLooseCream) dontLooseCream->gameObject()->SetActive(false);
}

void DontLooseCreamController::OnCreamLost() {
    if (!isActiveAndEnabled() || InFeverZone()) return;
    Show();
    // Stamped even when Show returns early, so a further loss keeps a visible hint up longer.
    creamLostTime_ = Now();
}

void DontLooseCreamController::Show() {
    if (isShowing_ || Visible() || !dontLooseCream) return;
    Engine::Transform* hint = dontLooseCream.Get();
    hint->gameObject()->SetActive(true);
    hint->SetLocalScale(Engine::Vector3::zero);
    Engine::Tween::Kill(hint);
    isShowing_ = true;
    Engine::Tween::DOScale(hint, 1.0f, settings.dontLooseAppearDuration)
        .SetEase(settings.dontLooseAppearCurve)
        .OnComplete([self = Engine::Ref<DontLooseCreamController>(this)] {
            if (!self) return;
            self->StartIdleAnimation();
            self->isShowing_ = false;
            // Stamped at full size, so the minimum time excludes the growth.
            self->showTime_ = Now();
        });
}

void DontLooseCreamController::StartIdleAnimation() {
    if (!Visible()) return;
    Engine::Transform* hint = dontLooseCream.Get();
    const float half = settings.dontLooseIdleAnimationDuration * 0.5f;
    Engine::Tween::Sequence idle = Engine::Tween::NewSequence();
    idle.Append(Engine::Tween::DOScale(hint, settings.idleAnimationScale, half).SetEase(settings.idleAnimationFirstHalfCurve))
        .Append(Engine::Tween::DOScale(hint, 1.0f, half).SetEase(settings.idleAnimationSecondHalfCurve));
    // The target lets Hide and OnDisable kill this endless loop through the hint.
    idle.SetTarget(hint).SetDelay(settings.idleAnimationDelay).SetLoops(-1);
}

void DontLooseCreamController::OnUpdate() {
    Component::OnUpdate();
    const double now = Now();
    // While the hint first grows showTime_ is empty, so only the fever zone can hide it. With a
    // minimum of 1 s, a loss at 10.0 and full size at 10.3 hide it at 11.3; another loss at 11.0
    // moves that to 12.0.
    if (creamLostTime_ && showTime_ && now - *showTime_ >= settings.dontLooseMinShowTime &&
        now - *creamLostTime_ >= settings.dontLooseMinShowTime) {
        Hide();
    }
    if (InFeverZone()) Hide();
}

void DontLooseCreamController::Hide() {
    // OnUpdate may call this every frame; isHiding_ stops it from restarting the shrink.
    if (isHiding_ || !Visible()) return;
    Engine::Transform* hint = dontLooseCream.Get();
    // Completing a running appear starts the idle loop; that goes too.
    Engine::Tween::Kill(hint, true);
    Engine::Tween::Kill(hint);
    isShowing_ = false;
    isHiding_ = true;
    Engine::Tween::DOScale(hint, 0.0f, settings.dontLooseDisappearDuration)
        .SetEase(settings.dontLooseDisappearCurve)
        .OnComplete([self = Engine::Ref<DontLooseCreamController>(this)] {
            if (!self) return;
            if (self->dontLooseCream) self->dontLooseCream->gameObject()->SetActive(false);
            self->isHiding_ = false;
            self->creamLostTime_.reset();
            // A stale stamp would count as display time for the next hint.
            self->showTime_.reset();
        });
}

void DontLooseCreamController::OnDisable() {
    Component::OnDisable();
    if (dontLooseCream) {
        // Killed without completing, so no callback runs and the state is reset by hand below; a
        // leftover flag would block the next Show or Hide.
        Engine::Tween::Kill(dontLooseCream.Get());
        dontLooseCream->gameObject()->SetActive(false);
    }
    creamLostTime_.reset();
    showTime_.reset();
    isShowing_ = false;
    isHiding_ = false;
}

}  // namespace Code
