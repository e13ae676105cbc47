/*
 * Keeps the frame clock in one shared state, which Advance moves on by a step and Reset returns to
 * zero. Scaled time grows by the step times the time scale, the unscaled sums by the step itself.
 * UseRealClock switches realtimeSinceStartup between its sum and the monotonic clock, carrying the
 * value over.
 */
#include "engine/core/Time.h"

#include <atomic>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "runtime/Clock.h"

namespace Engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    std::atomic<double> unscaledTime{0.0};
    std::atomic<double> realtime{0.0};
    float timeScale = 1.0f;
    int frameCount = 0;
    std::atomic<bool> realClock{false};
    double clockOrigin = 0.0;
};

TimeState& State() {
    static TimeState* state = new TimeState();
    return *state;
}

double ClockSeconds() { return System::Clock::Monotonic().TotalSeconds(); }

}  // namespace

float Time::deltaTime() noexcept { return State().deltaTime; }
float Time::unscaledDeltaTime() noexcept { return State().unscaledDeltaTime; }
double Time::time() noexcept { return State().time; }
double Time::unscaledTime() noexcept { return State().unscaledTime.load(std::memory_order_relaxed); }
double Time::realtimeSinceStartup() noexcept {
    TimeState& s = State();
    if (s.realClock.load(std::memory_order_relaxed)) return ClockSeconds() - s.clockOrigin;
    return s.realtime.load(std::memory_order_relaxed);
}
float Time::timeScale() noexcept { return State().timeScale; }
int Time::frameCount() noexcept { return State().frameCount; }
int Time::targetFrameRate() { return Application::TargetFrameRate(); }
void Time::SetTargetFrameRate(int rate) { Application::SetTargetFrameRate(rate); }

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Debug::LogError("Time scale must be zero or positive, got " + std::to_string(scale) + ".");
        return;
    }
    // Takes effect at the next Advance; the current frame's deltaTime stays as it is.
    State().timeScale = scale;
}

void Time::Advance(float dt) {
    TimeState& s = State();
    // A bad step counts as zero, but the frame is still counted. With dt 0.02 and scale 0.5, time
    // grows by 0.01 and unscaledTime by 0.02.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    s.unscaledDeltaTime = dt;
    s.deltaTime = dt * s.timeScale;
    s.time += static_cast<double>(s.deltaTime);
    s.unscaledTime.store(s.unscaledTime.load(std::memory_order_relaxed) + static_cast<double>(dt),
                         std::memory_order_relaxed);
    s.realtime.store(s.realtime.load(std::memory_order_relaxed) + static_cast<double>(dt), std::memory_order_relaxed);
    ++s.frameCount;
}

void Time::Reset() {
    TimeState& s = State();
    s.deltaTime = 0.0f;
    s.unscaledDeltaTime = 0.0f;
    s.time = 0.0;
    s.unscaledTime.store(0.0);
    s.realtime.store(0.0);
    s.timeScale = 1.0f;
    s.frameCount = 0;
    s.realClock.store(false);
    s.clockOrigin = 0.0;
}

void Time::UseRealClock(bool real) {
    TimeState& s = State();
    // Setting the origin again in real mode would make the time jump.
    if (real == s.realClock.load()) return;
    // With 5 seconds summed and the clock at 100 the origin is 95, so time goes on from 5.
    // Switching back at 103 stores 8.
    if (real) s.clockOrigin = ClockSeconds() - s.realtime.load();
    else s.realtime.store(ClockSeconds() - s.clockOrigin);
    s.realClock.store(real);
}

}  // namespace Engine
