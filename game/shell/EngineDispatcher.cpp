/*
 * Moves work from any thread to the frame update through one locked queue. Enqueue needs no live
 * dispatcher: actions simply wait until a dispatcher's update takes the whole queue and runs it.
 */
#include "game/shell/EngineDispatcher.h"

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "runtime/Exceptions.h"

namespace Code {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

Queue& TheQueue() {
    // A local static is constructed on first use, and the language makes that thread-safe, so the
    // first Enqueue may come from any thread.
    static Queue queue;
    return queue;
}

Engine::Ref<EngineDispatcher>& Live() {
    static Engine::Ref<EngineDispatcher> live;
    return live;
}

}  // namespace

void EngineDispatcher::Enqueue(std::function<void()> action) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.actions.push_back(std::move(action));
}

EngineDispatcher& EngineDispatcher::EnsureExists() {
    if (EngineDispatcher* live = Instance()) return *live;
    Engine::GameObject* object = Engine::GameObject::Create(kObjectName);
    auto* dispatcher = object->AddComponent<EngineDispatcher>();
    Engine::Object::DontDestroyOnLoad(object);
    return *dispatcher;
}

EngineDispatcher* EngineDispatcher::Instance() {
    return Live().Get();
}

void EngineDispatcher::OnCreate() {
    Component::OnCreate();
    // The first dispatcher stays the live one; a further one does not replace it while the
    // reference is set.
    if (!Live()) Live() = Engine::Ref<EngineDispatcher>(this);
}


void EngineDispatcher::OnUpdate() {
    Component::OnUpdate();
    // Actions queued by the actions themselves wait for the next frame.
    std::deque<std::function<void()>> taken;
    {
        Queue& queue = TheQueue();
        std::lock_guard lock(queue.mutex);
        // Swapping keeps the lock short and lets the actions run without it. An action that calls
        // Enqueue would otherwise lock the same non-recursive mutex again.
        taken.swap(queue.actions);
    }
    for (auto& action : taken) {
        if (!action) continue;
        try {
            action();
        } catch (...) {
            Engine::Debug::LogError("[EngineDispatcher] an action failed: " + System::ExceptionMessage(std::current_exception()));
        }
    }
}

}  // namespace Code
