/*
 * Checks that the play time grows by one when the timer is created and by one for each real second
 * after that, and that the stored total follows.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/shell/GameTimer.h"
#include "tests/support/EngineFixture.h"

namespace {

class GameTimerTest : public Testing::EngineFixture {
protected:
    // The time scale is global, so a test that stops time must not leave it at 0 for the next one.
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }
};

TEST_F(GameTimerTest, TheTotalGrowsAtOnceAndThenEachRealSecondAlsoWhileTimeStands) {
    Engine::Prefs::SetInt(Code::GameTimer::kPrefsKey, 40);
    auto* timer = Engine::GameObject::Create("GameTimer")->AddComponent<Code::GameTimer>();
    EXPECT_EQ(Code::GameTimer::Instance(), timer);
    EXPECT_EQ(timer->PlayTime, 41) << "one second at the start";
    EXPECT_EQ(Engine::Prefs::GetInt(Code::GameTimer::kPrefsKey), 41);

    Engine::Time::SetTimeScale(0.0f);
    // The counts fit frames of a sixtieth of a second: 59 stay below one second, 61 pass it, and
    // 181 pass three, so 41 ends as 44.
    StepFrames(59);
    EXPECT_EQ(timer->PlayTime, 41);
    StepFrames(2);
    EXPECT_EQ(timer->PlayTime, 42) << "a real second passed at time scale 0";
    StepFrames(120);
    EXPECT_EQ(timer->PlayTime, 44);
    EXPECT_EQ(Engine::Prefs::GetInt(Code::GameTimer::kPrefsKey), 44);
    EXPECT_EQ(prefs().SaveCount(), 0) << "the total is written without forcing storage";

    Engine::Object::Destroy(timer->gameObject());
    EXPECT_EQ(Code::GameTimer::Instance(), nullptr);
}

}  // namespace
