#pragma once

#include <functional>
#include <thread>

#include "engine/core/Component.h"

namespace Modules::General {

// Records the main thread before the first scene loads and runs callbacks from other threads
// attached to the Java virtual machine. Initialize is registered with the engine's
// before-first-scene hook when the program loads, so every run makes its dispatcher.
class ThreadDispatcher : public Engine::Component {
public:
    // Run by the engine before the first scene of a run: makes the hidden kept object
    // "ThreadDispatcher" unless a living one exists.
    static void Initialize();
    // True when no living dispatcher exists or no main thread is recorded yet; else whether
    // currentThread is the recorded main thread.
    static bool IsMainThread(std::thread::id currentThread);
    // Runs the callback; off the main thread the calling thread is attached to the Java virtual
    // machine (Engine::JavaVM) for the length of the call, and detached again also when the
    // callback throws.
    static void CheckThreadAttach(const std::function<void()>& callback);

protected:
    void OnCreate() override;
};

}  // namespace Modules::General
