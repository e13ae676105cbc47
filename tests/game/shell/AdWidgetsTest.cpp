/*
 * Checks the widgets that turn while something loads. The loader is switched on and off around a
 * single rotation tween, which is paused and played again; the spinners are moved on by stepped
 * frames alone, one by a fixed angle a frame and the other along a curve over time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/shell/AdsButtonLoader.h"
#include "game/shell/Spinner.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::GameObject;

class AdWidgetsTest : public Testing::EngineFixture {};

TEST_F(AdWidgetsTest, TheLoaderKeepsOneTurnAndSwapsItsImageWithTheObjectsToDisable) {
    GameObject* go = GameObject::Create("loader");
    GameObject* imageObject = GameObject::Create("image", go->transform());
    auto* image = imageObject->AddComponent<Engine::Image>();
    GameObject* label = GameObject::Create("label", go->transform());
    auto* loader = go->AddComponent<Code::AdsButtonLoader>();
    loader->loaderImage = Engine::Ref<Engine::Image>(image);
    loader->objectsToDisable.emplace_back(label->transform());

    loader->SetLoaderState(true);
    // Kept as a handle, so that later calls can be shown to give back this same tween rather than
    // a second one turning the same image.
    const Engine::Tween::Tween turn = loader->RotationTween();
    loader->SetLoaderState(true);
    EXPECT_EQ(loader->RotationTween(), turn);
    EXPECT_EQ(Engine::Tween::TotalActiveTweens(), 1);
    EXPECT_TRUE(imageObject->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    StepFrames(21);  // 0.35 s: half the turn
    EXPECT_NEAR(imageObject->transform()->localEulerAngles().z, 180.0f, 1.0f);

    loader->SetLoaderState(false);
    EXPECT_FALSE(turn.IsPlaying());
    EXPECT_FALSE(imageObject->activeSelf());
    EXPECT_TRUE(label->activeSelf());
    loader->SetLoaderState(true);
    EXPECT_EQ(loader->RotationTween(), turn) << "the paused turn is played again, not made anew";
    EXPECT_TRUE(turn.IsPlaying());
}

TEST_F(AdWidgetsTest, SpinnersTurnPerFrameAndTheClockFlipsAtItsCurveEnd) {
    GameObject* go = GameObject::Create("spinner");
    auto* spinner = go->AddComponent<Code::Spinner>();
    spinner->speed = 10.0f;
    // Three frames of 10 degrees make 30; scaled by the 1.5 s that pass, it would be 15.
    StepFrames(3, 0.5f);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 30.0f, 1e-3) << "degrees a frame, whatever its length";

    GameObject* clockObject = GameObject::Create("clock");
    auto* clock = clockObject->AddComponent<Code::ClocksSpinner>();
    clock->curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The first frame of 0.5 s falls short of this delay. The second one passes it and counts in
    // full: time 0.5 on the linear curve gives 0.5, and half of 180 degrees is 90.
    clock->onStartDelay = 0.6f;
    StepFrames(1, 0.5f);
    EXPECT_NEAR(clockObject->transform()->eulerAngles().z, 0.0f, 1e-3) << "still waiting";
    StepFrames(1, 0.5f);
    EXPECT_NEAR(clockObject->transform()->eulerAngles().z, 90.0f, 1e-3);
    StepFrames(1, 0.5f);  // time 1: the curve's end, not past it
    EXPECT_NEAR(clockObject->transform()->eulerAngles().z, 180.0f, 1e-3);
    StepFrames(1, 0.5f);  // time 1.5: past the end, so 0.5 and flipped
    // The flip adds the finished half turn to the new one: 180 + 0.5 * 180 = 270.
    EXPECT_NEAR(clockObject->transform()->eulerAngles().z, 270.0f, 1e-3);
}

}  // namespace
