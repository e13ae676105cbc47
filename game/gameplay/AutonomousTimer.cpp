/*
 * Builds a timer on its own object and advances it each frame until it fires once and removes that
 * object.
 */
#include "game/gameplay/AutonomousTimer.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Code {

AutonomousTimer* AutonomousTimer::Create(float time, System::Action<> onFinish, const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Create(name.empty() ? std::string("timer") : name);
    auto* timer = object->AddComponent<AutonomousTimer>();
    timer->totalSeconds = time;
    timer->currentSeconds = 0.0f;
    timer->onFinish = std::move(onFinish);
    return timer;
}

float AutonomousTimer::CurrentProgress() const {
    // Not clamped: the last frame may overshoot, so 1.1 seconds of a 1 second total reads as 1.1.
    return totalSeconds > 0.0f ? currentSeconds / totalSeconds : 1.0f;
}

void AutonomousTimer::OnUpdate() {
    if (!isStarted) return;
    currentSeconds += Engine::Time::deltaTime();
    if (totalSeconds > currentSeconds) return;
    // The timer is stopped and its action moved out before the call, so the action sees a finished
    // timer and cannot be run a second time.
    isStarted = false;
    System::Action<> action = std::move(onFinish);
    onFinish = {};
    if (action) action();
    Destroy(gameObject());
}

}  // namespace Code
