#pragma once

#include <string>

#include "engine/core/Component.h"
#include "runtime/Delegate.h"

namespace Code {

// A one-shot timer on a scene object of its own: counts scaled frame time and, once the total
// is reached, calls its action and destroys its object. It lives in the current scene, so a
// scene switch before it fires drops it and the action never runs. Main thread only.
class AutonomousTimer : public Engine::Component {
public:
    AutonomousTimer() = default;
    AutonomousTimer(const AutonomousTimer& other) = default;

    // A new scene object named `name` ("timer" when empty) holding a timer of `time` seconds.
    static AutonomousTimer* Create(float time, System::Action<> onFinish, const std::string& name = {});

    // Elapsed share of the total; 1 for a timer of no length.
    float CurrentProgress() const;

    float totalSeconds = 0.0f;
    float currentSeconds = 0.0f;
    System::Action<> onFinish;
    bool isStarted = true;

protected:
    void OnUpdate() override;
};

}  // namespace Code
