/*
 * Connects the engine's animation event to a list of callbacks that is used up by one event; a
 * copied component starts with no callbacks.
 */
#include "game/shell/AnimationEventsListener.h"

#include <algorithm>
#include <utility>

#include "engine/render/AnimationEventMethods.h"

namespace Code {

AnimationEventsListener::AnimationEventsListener(const AnimationEventsListener& other) : Component(other) {}

void AnimationEventsListener::OnCreate() {
    Component::OnCreate();
    Engine::AnimationEventMethods::Register(this, "AnimationEvent", std::function<void()>([this] { AnimationEvent(); }));
}

void AnimationEventsListener::AddListener(System::Action<> listener) {
    if (!listener) return;
    // Adding a listener that is already listed moves it to the end of the order.
    RemoveListener(listener);
    onEvent.push_back(std::move(listener));
}

void AnimationEventsListener::RemoveListener(const System::Action<>& listener) {
    std::erase(onEvent, listener);
}

void AnimationEventsListener::AnimationEvent() {
    // Removing a listener during the run does not stop it when it is already in the taken chain.
    auto chain = std::exchange(onEvent, {});
    for (const auto& listener : chain) listener();
}

}  // namespace Code
