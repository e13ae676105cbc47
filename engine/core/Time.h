#pragma once

namespace Engine {

// The frame clock. Moved on by Player::Step once a frame.
//   time, deltaTime          scaled by timeScale (0 stops it)
//   unscaledTime, unscaledDeltaTime   the frame steps themselves
//   realtimeSinceStartup     real seconds: the sum of the steps in fixed-step mode, the
//                            monotonic clock in real-time mode
class Time {
public:
    static float deltaTime() noexcept;
    static float unscaledDeltaTime() noexcept;
    static double time() noexcept;
    static double unscaledTime() noexcept;
    static double realtimeSinceStartup() noexcept;
    static float timeScale() noexcept;
    // A negative or non-finite scale is refused with an error.
    static void SetTimeScale(float scale);
    // Frames stepped since start; 0 before the first.
    static int frameCount() noexcept;
    // Application::TargetFrameRate, which the real-time mode aims at; -1 (the default) means 60.
    static int targetFrameRate();
    static void SetTargetFrameRate(int rate);

private:
    friend class Player;
    static void Advance(float dt);
    static void Reset();
    static void UseRealClock(bool real);
};

}  // namespace Engine
