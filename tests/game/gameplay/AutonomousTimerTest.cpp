/*
 * Steps the engine's frames by hand to check when a timer fires, how it reports progress and that
 * a scene switch cancels it. Each timer lives on its own game object, which is gone once the
 * action has run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/gameplay/AutonomousTimer.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::AutonomousTimer;

class AutonomousTimerTest : public Testing::EngineFixture {};

struct TimerCase {
    float seconds;
    float timeScale;
    int frames;  // frames of 0.25 s stepped
    int firedAfter;  // frame the action ran on (1-based); 0: never
};

TEST_F(AutonomousTimerTest, FiresInTheFrameItsScaledTimeIsReached) {
    // A frame adds 0.25 s times the time scale. One second takes 4 frames at scale 1, 2 at scale
    // 2, and never passes at scale 0. For 0.9 s, three frames reach only 0.75, so it fires on the
    // fourth.
    const TimerCase cases[] = {
        {0.0f, 1.0f, 3, 1}, {1.0f, 1.0f, 6, 4}, {1.0f, 2.0f, 6, 2}, {1.0f, 0.0f, 20, 0}, {0.9f, 1.0f, 6, 4},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        Engine::Time::SetTimeScale(c.timeScale);
        int fired = 0;
        int frame = 0;
        // The action stores the current frame on its first run and -1 on a second, so firing twice
        // fails the check.
        Engine::Ref<Engine::GameObject> object =
            AutonomousTimer::Create(c.seconds, [&] { fired = fired == 0 ? frame : -1; }, "")->gameObject();
        EXPECT_EQ(object->name(), "timer");
        for (frame = 1; frame <= c.frames; ++frame) StepFrames(1, 0.25f);
        EXPECT_EQ(fired, c.firedAfter);
        EXPECT_EQ(static_cast<bool>(object), c.firedAfter == 0);
        // A timer that has not fired still refers to this pass's local variables, so it must go
        // before the next case.
        if (object) Engine::Object::Destroy(object.Get());
        StepFrames(1);
    }
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(AutonomousTimerTest, ProgressIsTheElapsedShare) {
    AutonomousTimer* timer = AutonomousTimer::Create(2.0f, {}, "delay");
    EXPECT_EQ(timer->gameObject()->name(), "delay");
    StepFrames(2, 0.5f);
    // Two frames of 0.5 s make 1 s of the 2 s delay.
    EXPECT_FLOAT_EQ(timer->CurrentProgress(), 0.5f);
}

TEST_F(AutonomousTimerTest, ASceneSwitchBeforeItFiresDropsTheAction) {
    Engine::SceneManager::RegisterScene("Level", [](Engine::Scene) {});
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Level");
    StepFrames(1);
    bool fired = false;
    AutonomousTimer::Create(2.0f, [&] { fired = true; }, "");
    StepFrames(1, 0.5f);
    Engine::SceneManager::LoadScene("Next");
    // With the 0.5 s before the switch this makes 2.5 s, enough for a surviving timer to fire.
    StepFrames(4, 0.5f);
    EXPECT_FALSE(fired);
}

}  // namespace
