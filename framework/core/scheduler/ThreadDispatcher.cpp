#include "framework/core/scheduler/ThreadDispatcher.h"

#include <atomic>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/HideFlags.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/java/JavaVM.h"

namespace Modules::General {

namespace {

struct DispatcherState {
    std::mutex mutex;
    Engine::Ref<ThreadDispatcher> instance;
    std::thread::id mainThread;
};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

}  // namespace

void ThreadDispatcher::Initialize() {
    {
        std::lock_guard lock(State().mutex);
        if (State().instance) return;
    }
    Engine::GameObject* object = Engine::GameObject::Create("ThreadDispatcher");
    ThreadDispatcher* dispatcher = object->AddComponent<ThreadDispatcher>();
    {
        std::lock_guard lock(State().mutex);
        State().instance = dispatcher;
    }
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    Engine::Object::DontDestroyOnLoad(object);
}

void ThreadDispatcher::OnCreate() {
    Component::OnCreate();
    std::lock_guard lock(State().mutex);
    State().mainThread = std::this_thread::get_id();
}

bool ThreadDispatcher::IsMainThread(std::thread::id currentThread) {
    std::lock_guard lock(State().mutex);
    if (!State().instance || State().mainThread == std::thread::id()) return true;
    return currentThread == State().mainThread;
}

void ThreadDispatcher::CheckThreadAttach(const std::function<void()>& callback) {
    if (IsMainThread(std::this_thread::get_id())) {
        callback();
        return;
    }
    Engine::JavaVM::AttachCurrentThread();
    try {
        callback();
    } catch (...) {
        Engine::JavaVM::DetachCurrentThread();
        throw;
    }
    Engine::JavaVM::DetachCurrentThread();
}

}  // namespace Modules::General
