/*
 * Steps the press, release and fail animations of one part by the frame time. OnCreate records the
 * rest scale and world position, and press and release poses are offsets from them, so errors do
 * not add up over many presses. Play only resets the timer; UpdateSelf then moves the part until
 * Ready holds. A running fail animation takes the whole step, so the press timer stands still
 * until StopFailAnimation.
 */
#include "game/gameplay/SupplyAnimation.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Code {

void SupplyAnimation::OnCreate() {
    Component::OnCreate();
    _defaultScale = transform()->localScale();
    _defaulPos = transform()->position();
}

void SupplyAnimation::OnUpdate() {
    Component::OnUpdate();
    UpdateSelf(Engine::Time::deltaTime());
}

bool SupplyAnimation::Ready() const { return _animTimer > (_isSupplying ? _animTime : _animTimeStop); }

void SupplyAnimation::Play(bool isSupplying) {
    _isSupplying = isSupplying;
    _animTimer = 0.0f;
    _isAnimating = true;
}

void SupplyAnimation::UpdateSelf(float dt) {
    Engine::Transform* t = transform();
    if (failAnimationTimer >= 0.0f) {
        failAnimationTimer += dt;
        const float time = failAnimationTimer;
        t->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, failAnimationRotaion.Evaluate(time) * 360.0f));
        t->SetLocalPosition({failAnimationMoveX.Evaluate(time), failAnimationMoveY.Evaluate(time),
                             failAnimationMoveZ.Evaluate(time)});
        return;
    }
    if (TimeScale < 0.001f || !_isAnimating || Ready()) return;
    _animTimer += TimeScale * dt;
    const float duration = _isSupplying ? _animTime : _animTimeStop;
    const float phase = _animTimer / duration;
    const float a = (_isSupplying ? _scaleCurve : _scaleCurveStop).Evaluate(phase);
    const float b = (_isSupplying ? _HeightCurve : _HeightCurveStop).Evaluate(phase);
    const float scaleValue = _isSupplying ? _startScaleVal : _stopScaleVal;
    // With the default values and a rest scale of 1, a full press gives 1 - 0.15 * 1 = 0.85. The
    // release starts at 1 + 0.15 * -1 = 0.85 and ends at 1, so the two join without a jump.
    t->SetLocalScale({_defaultScale.x + scaleValue * a, _defaultScale.y, _defaultScale.z + scaleValue * a});
    t->SetPosition({_defaulPos.x, _defaulPos.y + b * _heightVal, _defaulPos.z});
    if (Ready()) {
        _isAnimating = false;
        TimeScale = 1.0f;
    }
}

void SupplyAnimation::ForcedDownAndStop() {
    TimeScale = 1.0f;
    Play(true);
    UpdateSelf(_animTime);
    // A timer equal to _animTime is not yet Ready, which asks for more than that; the largest
    // float makes it hold although no more frames come.
    _animTimer = std::numeric_limits<float>::max();
    SetEnabled(false);
}

void SupplyAnimation::PlayFailAnimation() {
    rotationBeforeFail = transform()->rotation();
    positionBeforeFail = transform()->localPosition();
    failAnimationTimer = 0.0f;
}

void SupplyAnimation::StopFailAnimation() {
    if (failAnimationTimer < 0.0f) return;
    failAnimationTimer = -1.0f;
    transform()->SetRotation(rotationBeforeFail);
    transform()->SetLocalPosition(positionBeforeFail);
}

}  // namespace Code
