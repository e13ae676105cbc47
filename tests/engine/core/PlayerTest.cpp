/*
 * Steps the player loop frame by frame and checks the order of its phases, its scaled and unscaled
 * clocks, work posted to the main thread, what a reset keeps or starts over, and the pacing of
 * real-time frames. Recorder components, phase callbacks and routines append to the one HookLines
 * list, so its order is the order of the frame. Phase callbacks outlive a player reset, which is
 * why the fixture keeps the ids of those it adds and removes them itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "runtime/Guid.h"
#include "runtime/MainThread.h"
#include "runtime/Random.h"
#include "runtime/RandomSeed.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using Testing::HookLines;
using Testing::Recorder;
using ::testing::ElementsAre;

class PlayerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is shared by all tests in the program, so lines of an earlier test would
        // otherwise show up here.
        HookLines().clear();
    }
    void TearDown() override {
        for (int id : callbacks) Player::RemovePhaseCallback(id);
        // The target rate is a global setting; -1 puts back the default pace, which the table in
        // the last test shows to be 60 frames a second.
        Application::SetTargetFrameRate(-1);
        EngineFixture::TearDown();
    }
    void OnPhase(FramePhase phase, std::string label) {
        // The label is captured by value because the callback runs in later frames, after this
        // call's parameter is gone.
        callbacks.push_back(Player::AddPhaseCallback(phase, [label] { HookLines().push_back(label); }));
    }
    std::vector<int> callbacks;
};

TEST_F(PlayerTest, AFrameRunsItsPhasesInOrder) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    OnPhase(FramePhase::Input, "input");
    OnPhase(FramePhase::Update, "after updates");
    OnPhase(FramePhase::LateUpdate, "after late updates");
    OnPhase(FramePhase::EndOfFrame, "end of frame");
    System::MainThread::Post([] { HookLines().push_back("posted"); });
    auto body = []() -> Routine {
        co_await NextFrame();
        HookLines().push_back("routine");
        co_await EndOfFrame();
        HookLines().push_back("end-of-frame routine");
    };
    r->StartRoutine(body());
    SceneManager::RegisterScene("S", [](Scene) { HookLines().push_back("scene built"); });
    SceneManager::LoadScene("S", LoadSceneMode::Additive);
    // Drops what adding the component wrote. If LoadScene built the scene at once, its line would
    // be lost here too, so the expected last line also proves that the load waits for the frame.
    HookLines().clear();
    StepFrames(1);
    // Posted work comes before input, and a component's start directly before its first update.
    // The callbacks of a phase run after the components' hooks of that phase, and routines run
    // between the Update callbacks and the late updates.
    EXPECT_THAT(HookLines(), ElementsAre("posted", "input", "A:start", "A:update", "after updates", "routine", "A:late",
                                         "after late updates", "end-of-frame routine", "end of frame", "scene built"));
}

TEST_F(PlayerTest, TimeMovesScaledUnscaledAndRealClocks) {
    StepFrames(2, 0.5f);
    Time::SetTimeScale(0.5f);
    StepFrames(2, 0.5f);
    Time::SetTimeScale(0.0f);
    StepFrames(1, 0.5f);
    // Five steps of 0.5 s give 2.5 s unscaled. Scaled time is 2 * 0.5 at scale 1, 2 * 0.25 at
    // scale 0.5 and nothing at scale 0, so 1.5 s.
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_DOUBLE_EQ(Time::time(), 1.5);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 2.5);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);

    // A negative scale is raised to 0 and logged as an error.
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(log().ContainsError("Time scale"));
}

TEST_F(PlayerTest, MainThreadTimersRunOnUnscaledEngineTime) {
    Time::SetTimeScale(0.0f);
    bool fired = false;
    System::MainThread::PostAt(System::MainThread::Time() + System::TimeSpan::FromSeconds(1.0),
                               [&] { fired = true; });
    // Three frames reach 0.75 s and the fourth reaches 1.0 s, so a timer runs in the frame that
    // meets its due time exactly. At scale 0 a timer on scaled time would never get there.
    StepFrames(3, 0.25f);
    EXPECT_FALSE(fired);
    StepFrames(1, 0.25f);
    EXPECT_TRUE(fired);
}

TEST_F(PlayerTest, PostsFromAnotherThreadRunInTheNextFrame) {
    int ran = 0;
    std::thread worker([&] { System::MainThread::Post([&] { ++ran; }); });
    // Joining first means the post is already queued and that ran is not read while the other
    // thread is at work; the action itself waits for the step.
    worker.join();
    EXPECT_EQ(ran, 0);
    StepFrames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(PlayerTest, RemovedPhaseCallbacksStopAndRemainAcrossReset) {
    int count = 0;
    int id = Player::AddPhaseCallback(FramePhase::Update, [&] { ++count; });
    StepFrames(1);
    Player::Reset();
    StepFrames(1);
    // The callback holds a reference to count, so it has to be removed before the test returns.
    // The count is 1 before the reset, 2 after it, and the third frame adds nothing.
    Player::RemovePhaseCallback(id);
    StepFrames(1);
    EXPECT_EQ(count, 2);
}

std::vector<float> EngineDraws() {
    std::vector<float> out;
    // Each call moves the shared generator on by five draws, so the same list comes back only if
    // the generator is started over in between.
    for (int i = 0; i < 5; ++i) out.push_back(Engine::Random::value());
    return out;
}

TEST_F(PlayerTest, ResetStartsTheSharedGeneratorOverFromTheSeedSource) {
    std::vector<float> first = EngineDraws();
    Player::Reset();
    EXPECT_EQ(EngineDraws(), first);
    // The new seed is set before the reset because the reset is what starts the generator from it.
    System::RandomSeed::Set(EngineFixture::kSeed + 1);
    Player::Reset();
    EXPECT_NE(EngineDraws(), first);
}

TEST_F(PlayerTest, EveryFreshSetUpRepeatsEveryGenerator) {
    // Joins a draw from a new System::Random, a new Guid and the engine's shared generator into
    // one string, so a single comparison covers all three.
    auto draw = [] {
        System::Random random;
        return std::to_string(random.Next()) + " " + System::Guid::NewGuid().ToString() + " " +
               std::to_string(Engine::Random::Range(0, 1 << 30));
    };
    std::string first = draw();
    // The fixture is cycled by hand inside the test. The framework still calls TearDown once at
    // the end, so the last call here has to be SetUp.
    TearDown();
    SetUp();
    EXPECT_EQ(draw(), first);
}

TEST_F(PlayerTest, RealTimeFramesSleepToTheApplicationsTargetRate) {
    // The sleep moves the manual clock, so no wall time passes.
    std::vector<double> sleeps;
    Player::SetSleep([&](System::TimeSpan span) {
        sleeps.push_back(span.TotalSeconds());
        clock().AdvanceMonotonic(span);
    });
    struct Case {
        int rate;
        double work;   // seconds the frame itself took
        double sleep;  // asked of the sleep after it
        double frame;  // the next frame's step
    };
    // At rate 30 a frame has 33.3 ms; with 4 ms of work the sleep is 29.3 ms and the step 33.3 ms.
    // Rates of 0 and below fall back to 60. A sleep of -1 marks the case where no sleep may be
    // asked for.
    const Case cases[] = {
        {30, 0.004, 1.0 / 30 - 0.004, 1.0 / 30},
        {120, 0.001, 1.0 / 120 - 0.001, 1.0 / 120},
        {-1, 0.004, 1.0 / 60 - 0.004, 1.0 / 60},
        {0, 0.0, 1.0 / 60, 1.0 / 60},
        {30, 0.05, -1.0, 0.05},  // a slow frame: no sleep, the step is what it took
    };
    Player::StepRealtime();
    for (const Case& c : cases) {
        Application::SetTargetFrameRate(c.rate);
        EXPECT_NEAR(Player::TargetFrameSeconds(), c.rate > 0 ? 1.0 / c.rate : 1.0 / 60, 1e-12) << c.rate;
        Player::StepRealtime();  // lines the loop up with the new rate
        // The frame that takes up the new rate may sleep too, so its record is dropped before the
        // measured frame.
        sleeps.clear();
        clock().AdvanceMonotonic(System::TimeSpan::FromSeconds(c.work));
        Player::StepRealtime();
        if (c.sleep < 0) {
            EXPECT_TRUE(sleeps.empty()) << c.rate;
        } else {
            ASSERT_EQ(sleeps.size(), 1u) << c.rate;
            EXPECT_NEAR(sleeps[0], c.sleep, 1e-6) << c.rate;
        }
        // Work and sleep together make the step, as in 0.004 + 0.0293 = 0.0333; when the work
        // alone is longer than the target, the step is the work, 0.05.
        EXPECT_NEAR(Time::unscaledDeltaTime(), c.frame, 1e-6) << c.rate;
    }
}

}  // namespace
