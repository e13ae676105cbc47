/*
 * Checks how a speed effect controller turns a stage from 0 to 4 into particle speed, emission
 * rate and stretch. The fixture puts the particle system, its renderer and the controller on one
 * object and wires the references by hand. Stage calls pick a target and stepped frames ease the
 * particle values towards it, while start colours are expected at once, with no frame between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/gameplay/SpeedFXController.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::SpeedFXController;

class SpeedFXControllerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* lines = Engine::GameObject::Create("SpeedLines");
        particles = lines->AddComponent<Engine::ParticleSystem>();
        renderer = lines->AddComponent<Engine::ParticleSystemRenderer>();
        fx = lines->AddComponent<SpeedFXController>();
        fx->ownParticleSystem = particles;
        fx->ownParticleSystemRenderer = renderer;
        fx->baseColor = Engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
        fx->feverColor = Engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    }

    Engine::ParticleSystem* particles = nullptr;
    Engine::ParticleSystemRenderer* renderer = nullptr;
    SpeedFXController* fx = nullptr;
};

TEST_F(SpeedFXControllerTest, StageMoves) {
    EXPECT_EQ(fx->CurrentStage(), 0);
    EXPECT_EQ(fx->MaxStage(), 4);
    std::vector<int> stages;
    for (int i = 0; i < 5; ++i) {
        fx->TryToIncrease2();
        stages.push_back(fx->CurrentStage());
    }
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4, 4}));
    fx->TryToIncrease();
    fx->TryToDecrease();
    EXPECT_EQ(fx->CurrentStage(), 4) << "the chunk results move nothing";
    // One decrease falls the whole way, from 4 to 0, whereas an increase climbs a single stage.
    fx->TryToDecrease2();
    EXPECT_EQ(fx->CurrentStage(), 0);
    fx->SetMax();
    EXPECT_EQ(fx->CurrentStage(), 4);
}

TEST_F(SpeedFXControllerTest, EasesTenPercentAFrameTowardsTheStage) {
    struct Frame {
        float startSpeed, rateOverTime, lengthScale;
    };
    fx->SetMax();  // 20, 60, 80
    // Each frame closes a tenth of the remaining gap: speed goes 0 + 0.1 * 20 = 2, then 2 + 0.1 *
    // 18 = 3.8.
    const Frame expected[] = {{2.0f, 6.0f, 8.0f}, {3.8f, 11.4f, 15.2f}};
    for (const Frame& e : expected) {
        StepFrames(1, 0.5f);  // per frame, whatever its length
        EXPECT_NEAR(particles->main().startSpeed, e.startSpeed, 1e-4f);
        EXPECT_NEAR(particles->emission().rateOverTime, e.rateOverTime, 1e-4f);
        EXPECT_NEAR(renderer->lengthScale(), e.lengthScale, 1e-4f);
    }
    fx->TryToIncrease2();  // at the top: stays
    fx->TryToDecrease2();
    StepFrames(1);
    // The target is now 0, so 3.8 loses a tenth: 3.8 * 0.9 = 3.42.
    EXPECT_NEAR(particles->main().startSpeed, 3.42f, 1e-4f);
    // From stage 0, one step up looks the same as stage 0.
    fx->TryToIncrease2();
    // After 200 frames 3.42 * 0.9^200 is left, far below the tolerance, so a nonzero speed for
    // stage 1 would show.
    for (int i = 0; i < 200; ++i) StepFrames(1);
    EXPECT_NEAR(particles->main().startSpeed, 0.0f, 1e-3f);
}

TEST_F(SpeedFXControllerTest, StartColours) {
    fx->SetFeverColor();
    EXPECT_EQ(particles->main().startColor, fx->feverColor);
    fx->SetNormalColor();
    EXPECT_EQ(particles->main().startColor, fx->baseColor);
}

}  // namespace
