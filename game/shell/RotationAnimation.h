#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Code {

// Turns its object about the world y axis by curve(time) x 360 degrees from where it was, on
// scaled frame time. It never ends by itself. Main thread only.
class RotationAnimation : public Engine::Component {
public:
    RotationAnimation() = default;
    RotationAnimation(const RotationAnimation& other) = default;

    static RotationAnimation* AddTo(Engine::GameObject* go, const Engine::AnimationCurve& animationCurve);

protected:
    void OnUpdate() override;

private:
    Engine::Vector3 startRotation;
    Engine::AnimationCurve animationCurve;
    float time = 0.0f;
};

// Turns its object by speed degrees a frame (not a second) about an axis in its own space.
class RotationAnimationAuto : public Engine::Component {
public:
    RotationAnimationAuto() = default;
    RotationAnimationAuto(const RotationAnimationAuto& other) = default;

    float speed = 0.0f;
    Engine::Vector3 axis;

protected:
    void OnUpdate() override;
};

}  // namespace Code
