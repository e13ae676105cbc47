/*
 * Runs particle systems through fixed 0.1 s frames and checks live particle counts, cycle time and
 * the playing, emitting and paused flags. Apart from the awake test, tests take a stopped, cleared
 * system from MakeSystem, start it with Play and move time on with Frames. Expected counts
 * therefore follow from rate times elapsed time, limited by lifetime, by the particle cap or by a
 * halted clock.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

// At 10 particles a second, one frame emits one particle, so frame counts read directly as
// particle counts.
constexpr float kFrame = 0.1f;

class ParticleSystemTest : public Testing::EngineFixture {
protected:
    // Not playing yet: 10 particles a second, each living 1 s, over a 2 s cycle.
    ParticleSystem* MakeSystem(bool loop) {
        auto* ps = GameObject::Create("Confetti")->AddComponent<ParticleSystem>();
        // A new system is already playing, so it is halted and emptied before its settings change.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main().duration = 2.0f;
        ps->main().loop = loop;
        ps->main().startLifetime = 1.0f;
        ps->emission().rateOverTime = 10.0f;
        return ps;
    }
    void Frames(int count) { StepFrames(count, kFrame); }
};

TEST_F(ParticleSystemTest, PlaysOnAwakeByDefault) {
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, EmissionCountsFollowTimeAndLifetime) {
    auto* ps = MakeSystem(true);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(10);
    // Steady state: a second's worth of particles alive.
    EXPECT_EQ(ps->particleCount(), 10);
    // 15 frames make 1.5 s, inside the 2 s cycle; 25 frames make 2.5 s, which wraps to 0.5 s.
    EXPECT_NEAR(ps->time(), 1.5f, 1e-4f);
    Frames(10);
    EXPECT_TRUE(ps->isPlaying());  // looping goes on past its duration
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, OneTimeSystemStopsEmittingThenPlayingWhenTheLastParticleDies) {
    auto* ps = MakeSystem(false);
    ps->Play();
    Frames(20);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10);
    // The last particles appear near 2 s and live 1 s, so some remain at frame 29 and none at
    // frame 31.
    Frames(9);
    EXPECT_TRUE(ps->isPlaying());
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopClearEmitAndPause) {
    auto* ps = MakeSystem(true);
    ps->Play();
    Frames(5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);  // stopping lets the live ones finish
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 5);
    // 3 + 8 frames is 1.1 s since the stop, longer than the 1 s lifetime.
    Frames(8);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Emit(30);
    EXPECT_EQ(ps->particleCount(), 30);
    ps->main().maxParticles = 32;
    // With 30 alive and a cap of 32, only 2 of these 30 get in.
    ps->Emit(30);
    EXPECT_EQ(ps->particleCount(), 32);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    Frames(3);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Play();  // resumes
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, CallsReachChildSystemsAndScaledTimeStopsThem) {
    auto* parent = MakeSystem(true);
    auto* childObject = GameObject::Create("Child", parent->transform());
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->Stop();
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // False leaves children out; the plain Stop below includes them.
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());

    parent->Play(false);
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(parent->particleCount(), 0);
    parent->main().useUnscaledTime = true;
    // The 5 frames spent at zero scale are not made up, so the count is 5, not 10.
    Frames(5);
    EXPECT_EQ(parent->particleCount(), 5);
}

}  // namespace
