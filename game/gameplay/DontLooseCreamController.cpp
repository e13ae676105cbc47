#include "game/gameplay/DontLooseCreamController.h"

#include <utility>

#include "engine/core/Transform.h"

namespace Code {

DontLooseCreamController::DontLooseCreamController(const DontLooseCreamController& other)
    : Engine::Component(other),
      dontLooseCream(other.dontLooseCream),
      dontLooseAppearCurve(other.dontLooseAppearCurve),
      dontLooseAppearDuration(other.dontLooseAppearDuration),
      dontLooseDisappearCurve(other.dontLooseDisappearCurve),
      dontLooseDisappearDuration(other.dontLooseDisappearDuration),
      idleAnimationFirstHalfCurve(other.idleAnimationFirstHalfCurve),
      idleAnimationSecondHalfCurve(other.idleAnimationSecondHalfCurve),
      idleAnimationScale(other.idleAnimationScale),
      idleAnimationDelay(other.idleAnimationDelay),
      dontLooseIdleAnimationDuration(other.dontLooseIdleAnimationDuration),
      dontLooseMinShowTime(other.dontLooseMinShowTime) {}

void DontLooseCreamController::Bind(System::Func<bool> isTubeInFeverZone) {
    isTubeInFeverZone_ = std::move(isTubeInFeverZone);
}
void DontLooseCreamController::OnCreamLost() {}
void DontLooseCreamController::OnCreate() { Component::OnCreate(); }
void DontLooseCreamController::OnUpdate() { Component::OnUpdate(); }
void DontLooseCreamController::OnDisable() { Component::OnDisable(); }
bool DontLooseCreamController::InFeverZone() const { return isTubeInFeverZone_ ? isTubeInFeverZone_() : false; }

}  // namespace Code
