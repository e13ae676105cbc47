/*
 * Plays camera shakes on a stepped clock and checks two promises: the strength fades in a straight
 * line from 0.3, and the camera ends exactly where it stood before. MakeShake places the camera
 * before the component is added, and the stepped frames then drive the shake.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CamShake.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::CamShake;
using Engine::Vector3;

class CamShakeTest : public Testing::EngineFixture {
protected:
    CamShake* MakeShake(Vector3 rest) {
        Engine::GameObject* camera = Engine::GameObject::Create("Camera");
        camera->transform()->SetLocalPosition(rest);
        return camera->AddComponent<CamShake>();
    }
};

TEST_F(CamShakeTest, AmplitudeDecaysLinearlyAndTheCameraStaysWithinIt) {
    const Vector3 rest(1.0f, 2.0f, -10.0f);
    CamShake* shake = MakeShake(rest);
    shake->Play(1.5f);
    for (int frame = 1; frame <= 5; ++frame) {
        StepFrames(1, 0.25f);
        // The peak of 0.3 fades over 1.5 s, which is 0.2 a second: frame 5, at 1.25 s, leaves
        // 0.05.
        EXPECT_NEAR(shake->CurrentAmplitude(), 0.3f - 0.2f * 0.25f * static_cast<float>(frame), 1e-5f);
        EXPECT_LE(Vector3::Distance(shake->transform()->localPosition(), rest), shake->CurrentAmplitude() + 1e-5f);
    }
    StepFrames(1, 0.25f);
    EXPECT_LE(shake->Duration(), 0.0f);
    EXPECT_EQ(shake->transform()->localPosition(), rest);
}

TEST_F(CamShakeTest, ASecondShakeRestartsButReturnsToTheFirstRest) {
    const Vector3 rest(0.0f, 5.0f, 0.0f);
    CamShake* shake = MakeShake(rest);
    shake->Play(1.0f);
    StepFrames(2, 0.25f);
    ASSERT_NE(shake->transform()->localPosition(), rest);
    // Played while the camera is displaced: taking the current position as the new rest would
    // leave the camera off its place.
    shake->Play(0.5f);
    EXPECT_FLOAT_EQ(shake->CurrentAmplitude(), 0.3f);
    StepFrames(1, 0.25f);
    EXPECT_NEAR(shake->CurrentAmplitude(), 0.15f, 1e-5f);
    StepFrames(1, 0.25f);
    EXPECT_EQ(shake->transform()->localPosition(), rest);
    StepFrames(3, 0.25f);
    EXPECT_EQ(shake->transform()->localPosition(), rest);
}

}  // namespace
