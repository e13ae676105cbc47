#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Code {

// Runs actions handed over from any thread on the main thread: Enqueue appends to one
// process-wide first-in-first-out queue (locked); the dispatcher component takes the queued
// actions each frame, in order, and invokes each that is not empty. One dispatcher object
// ("EngineDispatcher", kept across scene loads) serves the process; the environment makes it
// when none is alive. An action that throws is logged and the rest still run.
class EngineDispatcher : public Engine::Component {
public:
    static constexpr const char* kObjectName = "EngineDispatcher";

    // Any thread.
    static void Enqueue(std::function<void()> action);
    // The live dispatcher, made (with its kept object) when there is none.
    static EngineDispatcher& EnsureExists();
    // The live dispatcher, or null.
    static EngineDispatcher* Instance();

    EngineDispatcher() = default;
    EngineDispatcher(const EngineDispatcher& other) = default;

    // Never read.
    bool isInactivityTimerRegistered = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Code
