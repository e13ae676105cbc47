/*
 * Checks the component that builds a tween from its own fields and controls it. Fields are set
 * after AddComponent and before the first frame, the tween then plays on its own or waits for
 * DOPlay, and the results are read from the object's transform. Two tests copy the component to
 * see that original and copy animate separately.
 */
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace Tw = Engine::Tween;
using Engine::Vector3;

namespace {

class TweenAnimationTest : public Testing::EngineFixture {};

TEST_F(TweenAnimationTest, PlaysOnStartAndIsControlledByItsComponent) {
    auto* go = Engine::GameObject::Create("rays");
    auto* anim = go->AddComponent<Tw::TweenAnimation>();
    anim->kind = Tw::TweenAnimation::Kind::LocalRotate;
    anim->endValue = Vector3(0, 0, 360);
    anim->rotateMode = Tw::RotateMode::FastBeyond360;
    anim->ease = Tw::Ease::Linear;
    anim->loops = -1;
    StepFrames(1, 0.25f);
    // A quarter of the 360 degree turn. The 0.25 s spent paused is not made up later, so the frame
    // after DOPlay ends at 180.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().z), 90.0f, 1e-2f);
    anim->DOPause();
    StepFrames(1, 0.25f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().z), 90.0f, 1e-2f);
    anim->DOPlay();
    StepFrames(1, 0.25f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().z), 180.0f, 1e-2f);

    // The handle is taken before Destroy because the component goes with its object.
    Tw::Tween t = anim->tween();
    Engine::Object::Destroy(go);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsAndACopyHasItsOwnTween) {
    auto* go = Engine::GameObject::Create("icon");
    auto* anim = go->AddComponent<Tw::TweenAnimation>();
    anim->endValue = Vector3(2, 2, 2);
    anim->ease = Tw::Ease::Linear;
    anim->autoPlay = false;
    StepFrames(1, 0.5f);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one);
    // Instantiating the component copies the object that holds it, so the copy has a transform of
    // its own and stays at scale 1 while only the original is played.
    auto* copy = Engine::Object::Instantiate(anim);
    anim->DOPlay();
    StepFrames(1, 0.5f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(copy->transform()->localScale(), Vector3::one);
    EXPECT_FALSE(copy->tween() == anim->tween());
}

TEST_F(TweenAnimationTest, ACopyDrivesItsOwnPartsThroughTheHandlesItsBuilderHolds) {
    auto* go = Engine::GameObject::Create("card");
    auto* star = Engine::GameObject::Create("star", go->transform());
    auto* anim = go->AddComponent<Tw::TweenAnimation>();
    anim->ease = Tw::Ease::Linear;
    anim->autoPlay = false;
    // A raw Transform* captured here would still point at the original star after copying. The Ref
    // handle is expected to follow to the copied child, which reaches 2, half-way from 1 to 3,
    // while the original star stays at 1.
    anim->builder = [target = Engine::Ref<Engine::Transform>(star->transform())](Tw::TweenAnimation&) {
        return Tw::DOScale(target.Get(), Vector3(3, 3, 3), 1.0f);
    };
    auto* copy = Engine::Object::Instantiate(anim);
    copy->DOPlay();
    StepFrames(1, 0.5f);
    EXPECT_EQ(star->transform()->localScale(), Vector3::one);
    EXPECT_EQ(copy->transform()->GetChild(0)->localScale(), Vector3(2, 2, 2));
}

}  // namespace
