/*
 * Remembers which thread is the main one and uses that to decide whether a callback needs a Java
 * attachment. A hook registered at load time runs Initialize, which creates the component; its
 * OnCreate stores the thread id that IsMainThread later compares against. They share State(),
 * whose fields are read and written under its mutex.
 */
#include "framework/core/scheduler/ThreadDispatcher.h"

#include <atomic>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/HideFlags.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/java/JavaVM.h"

namespace Modules::General {

namespace {

struct DispatcherState {
    std::mutex mutex;
    Engine::Ref<ThreadDispatcher> instance;
    std::thread::id mainThread;
};

DispatcherState& State() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static DispatcherState state;
    return state;
}

void InitializeBeforeFirstScene() { Engine::SceneManager::AddBeforeFirstSceneLoad(&ThreadDispatcher::Initialize); }

// Registered when the program loads; the engine forgets its hooks at every reset, so the
// registration is made again after each.
[[maybe_unused]] const bool registeredWithTheEngine = [] {
    InitializeBeforeFirstScene();
    Engine::Player::AddResetCallback(&InitializeBeforeFirstScene);
    return true;
}();

}  // namespace

void ThreadDispatcher::Initialize() {
    {
        // Released before the object is made: OnCreate takes the same mutex, which is not
        // recursive, so holding it across AddComponent would deadlock if OnCreate runs in there.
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
    // A default-constructed id names no thread and stands for "not recorded". Answering true makes
    // CheckThreadAttach run the callback without attaching.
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
