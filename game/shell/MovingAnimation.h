#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "runtime/Delegate.h"

namespace Engine {
class GameObject;
}

namespace Code {

// Moves its object's world position from where it was to a target along a curve on scaled frame
// time (a curve value outside 0..1 overshoots). When the curve ends it runs onFinish once and
// removes itself; the object stays where it is. Main thread only.
class MovingAnimation : public Engine::Component {
public:
    MovingAnimation() = default;
    MovingAnimation(const MovingAnimation& other) = default;

    static MovingAnimation* AddTo(Engine::GameObject* go, const Engine::AnimationCurve& animationCurve,
                                  Engine::Vector3 targetPosition, System::Action<> onFinish);

protected:
    void OnUpdate() override;

private:
    Engine::Vector3 startPosition;
    Engine::Vector3 endPosition;
    Engine::AnimationCurve animationCurve;
    float time = 0.0f;
    float finishingTime = 0.0f;
    System::Action<> onFinish;
    bool finished_ = false;
};

}  // namespace Code
