/*
 * Turns objects in two ways: to an angle read from a curve, relative to a pose recorded by AddTo,
 * or by a fixed step each frame.
 */
#include "game/shell/RotationAnimation.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Code {

RotationAnimation* RotationAnimation::AddTo(Engine::GameObject* go, const Engine::AnimationCurve& animationCurve) {
    if (go == nullptr) {
        Engine::Debug::LogError("RotationAnimation.AddTo: no object to turn");
        return nullptr;
    }
    auto* rotation = go->AddComponent<RotationAnimation>();
    rotation->startRotation = go->transform()->eulerAngles();
    rotation->animationCurve = animationCurve;
    rotation->time = 0.0f;
    return rotation;
}

void RotationAnimation::OnUpdate() {
    time += Engine::Time::deltaTime();
    // Computed from the start pose, so errors do not add up: start y 30 and curve value 0.25 give
    // 30 + 90 = 120 degrees.
    transform()->SetEulerAngles(
        {startRotation.x, startRotation.y + animationCurve.Evaluate(time) * 360.0f, startRotation.z});
}

void RotationAnimationAuto::OnUpdate() {
    transform()->Rotate(axis, speed, Engine::Space::Self);
}

}  // namespace Code
