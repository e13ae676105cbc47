/*
 * AddTo attaches the component and records the object's position at that moment as the start.
 * OnUpdate then adds up frame time and blends start and end by the curve's value until
 * finishingTime is reached.
 */
#include "game/shell/MovingAnimation.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/shell/CurveTimes.h"

namespace Code {

MovingAnimation* MovingAnimation::AddTo(Engine::GameObject* go, const Engine::AnimationCurve& animationCurve,
                                        Engine::Vector3 targetPosition, System::Action<> onFinish) {
    if (go == nullptr) {
        Engine::Debug::LogError("MovingAnimation.AddTo: no object to move");
        return nullptr;
    }
    auto* moving = go->AddComponent<MovingAnimation>();
    moving->startPosition = go->transform()->position();
    moving->endPosition = targetPosition;
    moving->animationCurve = animationCurve;
    moving->time = 0.0f;
    moving->finishingTime = LastKeyTime(animationCurve);
    moving->onFinish = std::move(onFinish);
    return moving;
}

void MovingAnimation::OnUpdate() {
    if (finished_) return;
    time += Engine::Time::deltaTime();
    const float a = animationCurve.Evaluate(time);
    // From 0 to 8, a value of 0.25 gives 2, and 1.5 gives 12, past the target.
    transform()->SetPosition(startPosition * (1.0f - a) + endPosition * a);
    if (time < finishingTime) return;
    finished_ = true;
    // Moved into a local so that the callback can run last, after the removal is requested,
    // without using this component's fields.
    auto callback = std::exchange(onFinish, System::Action<>());
    Destroy(this);
    if (callback) callback();
}

}  // namespace Code
