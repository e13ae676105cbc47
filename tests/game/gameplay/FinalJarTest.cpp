/*
 * Checks the height of a jar that settles over a cake, is squeezed on a press and finally leaves.
 * Without a press it closes a fixed share of the gap to its rest height in each frame; a press
 * hands the height to the stress curve until the curve ends and the callback runs. GetOut ends
 * this for good and sends the jar slowly upwards. Heights are local to the cake, so the cake's own
 * height of 10 does not enter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/FinalJar.h"
#include "tests/support/EngineFixture.h"

namespace {

// A jar whose squeeze goes down to 0.5 and back over one second.
class FinalJarTest : public Testing::EngineFixture {
protected:
    Code::FinalJar* MakeJar() {
        Engine::GameObject* cake = Engine::GameObject::Create("Cake");
        cake->transform()->SetPosition({0, 10, 0});
        auto* jar = Engine::GameObject::Create("Jar", cake->transform())->AddComponent<Code::FinalJar>();
        jar->StressCurve = Engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}});
        return jar;
    }
    static float Height(const Code::FinalJar* jar) { return jar->transform()->localPosition().y; }
};

TEST_F(FinalJarTest, ComesDownByAQuarterOfTheWayEachFrame) {
    Code::FinalJar* jar = MakeJar();
    for (int k = 1; k <= 6; ++k) {
        StepFrames(1);
        // The jar starts 5 above its rest height of 0 and keeps 3/4 of the gap: 3.75, then 2.8125.
        // The share is per frame, not per second.
        EXPECT_NEAR(Height(jar), 5.0f * std::pow(0.75f, static_cast<float>(k)), 1e-4f) << k;
        EXPECT_EQ(jar->transform()->localPosition().x, 0.0f);
    }
}

TEST_F(FinalJarTest, ASqueezeFollowsTheCurveAndCallsBackOnceAtItsEnd) {
    Code::FinalJar* jar = MakeJar();
    // After 40 frames the gap is 5 * 0.75^40, about 0.00005, which is below the tolerance used
    // here.
    StepFrames(40);
    int finished = 0;
    jar->Press([&finished] { ++finished; });
    StepFrames(1, 0.25f);
    // During a squeeze the height is the curve value negated: 0.25 s gives -0.25.
    EXPECT_NEAR(Height(jar), -0.25f, 1e-4f);
    StepFrames(1, 0.25f);
    EXPECT_NEAR(Height(jar), -0.5f, 1e-4f);
    StepFrames(1, 0.25f);
    EXPECT_EQ(finished, 0);
    StepFrames(1, 0.25f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(jar->Squeezing());
    // Back on the spring, from where the squeeze left it.
    StepFrames(1, 0.25f);
    EXPECT_NEAR(Height(jar), 0.0f, 1e-4f);
    StepFrames(5, 0.25f);
    EXPECT_EQ(finished, 1);
}

TEST_F(FinalJarTest, ANewPressRestartsTheSqueezeAndReplacesItsCallback) {
    Code::FinalJar* jar = MakeJar();
    int first = 0, second = 0;
    jar->Press([&first] { ++first; });
    // The first squeeze is at 0.75 s, so without a restart the next frame would end it.
    StepFrames(3, 0.25f);
    jar->Press([&second] { ++second; });
    StepFrames(1, 0.25f);
    EXPECT_NEAR(Height(jar), -0.25f, 1e-4f) << "the squeeze started again";
    StepFrames(3, 0.25f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(jar->Presses(), 2);
}

TEST_F(FinalJarTest, AfterGetOutItRisesSlowlyAndIgnoresPresses) {
    Code::FinalJar* jar = MakeJar();
    StepFrames(60);
    int called = 0;
    jar->Press([&called] { ++called; });
    StepFrames(1, 0.25f);
    jar->GetOut();
    float expected = Height(jar);
    for (int k = 0; k < 5; ++k) {
        StepFrames(1, 0.25f);
        // Each frame covers 2.5% of the way to 5: from -0.25 the first gives -0.24375 + 0.125 =
        // -0.11875.
        expected = expected * 0.975f + 0.025f * 5.0f;
        EXPECT_NEAR(Height(jar), expected, 1e-4f) << k;
    }
    jar->Press([&called] { ++called; });
    StepFrames(10, 0.25f);
    EXPECT_EQ(called, 0) << "the squeeze it left in stops, and presses after do nothing";
    EXPECT_EQ(jar->Presses(), 1);
    EXPECT_TRUE(jar->Gone());
    EXPECT_GT(Height(jar), expected);
}

TEST_F(FinalJarTest, AStressCurveWithoutKeysIsLoggedAndAPressEndsAtOnce) {
    Code::FinalJar* jar = MakeJar();
    // Replaced before the first frame, when the jar checks its curve.
    jar->StressCurve = Engine::AnimationCurve();
    StepFrames(1);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 1u);
    int called = 0;
    jar->Press([&called] { ++called; });
    // A curve without keys has no length, so the squeeze is over on its first frame and the
    // callback still runs.
    StepFrames(1);
    EXPECT_EQ(called, 1);
}

}  // namespace
