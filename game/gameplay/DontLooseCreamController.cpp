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
    auto settings = Engine::Resources::Load<DontLooseCreamSettings>(path);
    if (!settings) {
        Engine::Debug::LogError(fmt::format("DontLooseCreamController: settings {} are missing", path));
        return false;
    }
    dontLooseAppearCurve = settings->dontLooseAppearCurve;
    dontLooseAppearDuration = settings->dontLooseAppearDuration;
    dontLooseDisappearCurve = settings->dontLooseDisappearCurve;
    dontLooseDisappearDuration = settings->dontLooseDisappearDuration;
    idleAnimationFirstHalfCurve = settings->idleAnimationFirstHalfCurve;
    idleAnimationSecondHalfCurve = settings->idleAnimationSecondHalfCurve;
    idleAnimationScale = settings->idleAnimationScale;
    idleAnimationDelay = settings->idleAnimationDelay;
    dontLooseIdleAnimationDuration = settings->dontLooseIdleAnimationDuration;
    dontLooseMinShowTime = settings->dontLooseMinShowTime;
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
    creamLostTime_ = Now();
}

void DontLooseCreamController::Show() {
    if (isShowing_ || Visible() || !dontLooseCream) return;
    Engine::Transform* hint = dontLooseCream.Get();
    hint->gameObject()->SetActive(true);
    hint->SetLocalScale(Engine::Vector3::zero);
    Engine::Tween::Kill(hint);
    isShowing_ = true;
    Engine::Tween::DOScale(hint, 1.0f, dontLooseAppearDuration)
        .SetEase(dontLooseAppearCurve)
        .OnComplete([self = Engine::Ref<DontLooseCreamController>(this)] {
            if (!self) return;
            self->StartIdleAnimation();
            self->isShowing_ = false;
            self->showTime_ = Now();
        });
}

void DontLooseCreamController::StartIdleAnimation() {
    if (!Visible()) return;
    Engine::Transform* hint = dontLooseCream.Get();
    const float half = dontLooseIdleAnimationDuration * 0.5f;
    Engine::Tween::Sequence idle = Engine::Tween::NewSequence();
    idle.Append(Engine::Tween::DOScale(hint, idleAnimationScale, half).SetEase(idleAnimationFirstHalfCurve))
        .Append(Engine::Tween::DOScale(hint, 1.0f, half).SetEase(idleAnimationSecondHalfCurve));
    idle.SetTarget(hint).SetDelay(idleAnimationDelay).SetLoops(-1);
}

void DontLooseCreamController::OnUpdate() {
    Component::OnUpdate();
    const double now = Now();
    if (creamLostTime_ && showTime_ && now - *showTime_ >= dontLooseMinShowTime &&
        now - *creamLostTime_ >= dontLooseMinShowTime) {
        Hide();
    }
    if (InFeverZone()) Hide();
}

void DontLooseCreamController::Hide() {
    if (isHiding_ || !Visible()) return;
    Engine::Transform* hint = dontLooseCream.Get();
    // Completing a running appear starts the idle loop; that goes too.
    Engine::Tween::Kill(hint, true);
    Engine::Tween::Kill(hint);
    isShowing_ = false;
    isHiding_ = true;
    Engine::Tween::DOScale(hint, 0.0f, dontLooseDisappearDuration)
        .SetEase(dontLooseDisappearCurve)
        .OnComplete([self = Engine::Ref<DontLooseCreamController>(this)] {
            if (!self) return;
            if (self->dontLooseCream) self->dontLooseCream->gameObject()->SetActive(false);
            self->isHiding_ = false;
            self->creamLostTime_.reset();
            self->showTime_.reset();
        });
}

void DontLooseCreamController::OnDisable() {
    Component::OnDisable();
    if (dontLooseCream) {
        Engine::Tween::Kill(dontLooseCream.Get());
        dontLooseCream->gameObject()->SetActive(false);
    }
    creamLostTime_.reset();
    showTime_.reset();
    isShowing_ = false;
    isHiding_ = false;
}

}  // namespace Code
