#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "runtime/Delegate.h"

namespace Code {

// A one-shot listener chain for its object's animation event "AnimationEvent": each listener is
// listed once and hears at most one event. The chain is taken and emptied before it runs, so a
// listener may add itself again from inside its own call for the next event. Main thread only.
class AnimationEventsListener : public Engine::Component {
public:
    AnimationEventsListener() = default;
    AnimationEventsListener(const AnimationEventsListener& other);

    void AddListener(System::Action<> onEvent);
    void RemoveListener(const System::Action<>& onEvent);
    void AnimationEvent();

protected:
    void OnCreate() override;

private:
    std::vector<System::Action<>> onEvent;
};

}  // namespace Code
