#pragma once

#include <functional>

#include "runtime/TimeSpan.h"

namespace Engine {

// Points of the frame where other engine parts (input, tweening, audio, the event system) run
// their per-frame work.
enum class FramePhase {
    Input,       // before the pending starts
    Update,      // after the component updates, before the routines
    LateUpdate,  // after the late updates
    EndOfFrame,  // after the end-of-frame routines, before the scene loads
};

// Drives the engine one frame at a time.
//
// Step(dt): advance time (scaled, unscaled, real) → main-thread queue → input → pending starts
// → updates → routines → late updates → end-of-frame routines → scene loads that are due →
// free destroyed objects.
class Player {
public:
    // One frame of `dt` unscaled seconds.
    static void Step(float dt);
    // One frame in real time: sleeps until TargetFrameSeconds() has passed since the previous
    // real frame (on System::Clock's monotonic time), then steps by the measured time.
    static void StepRealtime();
    // 1 / Application::TargetFrameRate(), or 1/60 while that rate is -1 or 0.
    static double TargetFrameSeconds();
    // How the real-time loop waits; by default the thread sleeps. Tests install one that moves a
    // manual clock; nullptr (and Reset) restores the default.
    static void SetSleep(std::function<void(System::TimeSpan)> sleep);
    static bool InFrame() noexcept;

    // The host raises these; every live component on an active object hears of a change.
    static void SetPaused(bool paused);
    static bool isPaused() noexcept;
    static void SetFocus(bool focused);
    static bool isFocused() noexcept;

    // Per-frame work of another engine part; answers an id for RemovePhaseCallback. Callbacks
    // run in the order they were added and stay across Reset.
    static int AddPhaseCallback(FramePhase phase, std::function<void()> callback);
    static void RemovePhaseCallback(int id);
    // Runs at every Reset, after the world is cleared (other engine parts drop their state).
    static int AddResetCallback(std::function<void()> callback);
    static void RemoveResetCallback(int id);

    // Clears every scene, object, routine, template and scene registration, and the time, and
    // starts the shared random generator over from the seed source (tests, the host). No hooks run.
    static void Reset();
    // Application quit: every object is destroyed with its hooks and freed; web requests still
    // running are aborted and the web worker thread is joined.
    static void Shutdown();
};

}  // namespace Engine
