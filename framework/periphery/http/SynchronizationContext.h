#pragma once

#include <functional>

namespace Http {

// A thread's context for posting work. Only the engine's main thread has one: work posted to it
// runs on a later turn of the main loop (System::MainThread). Post from any thread.
class SynchronizationContext {
public:
    void Post(std::function<void()> work) const;
};

}  // namespace Http
