/*
 * Checks the tween shortcuts for transforms and UI components by stepping the fixture's frame
 * clock and reading the animated property back. Each test creates its objects, starts one or more
 * shortcuts, advances a known time and compares the result with the interpolated value. The tests
 * also cover how such tweens end: by destruction of their object, by a kill through their target,
 * or by running out.
 */
#include "engine/tween/Shortcuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace Tw = Engine::Tween;
using Engine::Vector3;

namespace {

class ShortcutTest : public Testing::EngineFixture {
protected:
    Engine::Transform* MakeTransform() { return Engine::GameObject::Create("thing")->transform(); }
};

TEST_F(ShortcutTest, ScaleYoyoWithTwoLoopsAndACurveIsKilledWhenItsObjectIsDestroyed) {
    Engine::Transform* t = MakeTransform();
    int peaks = 0, completes = 0;
    // Scale runs from 1 to 2 and back in two loops of 0.5 s, so the 0.25 s frames give 1.5, 2.0
    // and 1.5. The object goes at 0.75 s, before the second loop ends, which is why peaks stays at
    // 1 and completes at 0.
    Tw::DOScale(t, 2.0f, 0.5f)
        .SetEase(Engine::AnimationCurve::Linear(0, 0, 1, 1))
        .SetLoops(2, Tw::LoopType::Yoyo)
        .SetLink(t->gameObject())
        .OnStepComplete([&] { ++peaks; })
        .OnComplete([&] { ++completes; });
    StepFrames(1, 0.25f);
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-4f);
    StepFrames(1, 0.25f);
    EXPECT_NEAR(t->localScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(peaks, 1);
    StepFrames(1, 0.25f);
    EXPECT_NEAR(t->localScale().y, 1.5f, 1e-4f);
    Engine::Object::Destroy(t->gameObject());
    // The link must act within Destroy itself, as no frame is stepped before this check.
    EXPECT_FALSE(Tw::IsTweening(t));
    StepFrames(2, 0.25f);
    EXPECT_EQ(peaks, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(ShortcutTest, ATweenOfADestroyedObjectEndsEvenWithoutALink) {
    Engine::Transform* t = MakeTransform();
    int calls = 0;
    Tw::Tween tween = Tw::DOLocalMove(t, Vector3(10, 0, 0), 1.0f).OnUpdate([&] { ++calls; });
    StepFrames(1, 0.1f);
    Engine::Object::Destroy(t->gameObject());
    // Without a link the tween is only required to be gone after the next step, and that step must
    // not call OnUpdate again.
    StepFrames(1, 0.1f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(calls, 1);
    // A null target yields an inactive handle instead of a running tween.
    EXPECT_FALSE(Tw::DOMove(nullptr, Vector3::one, 1.0f).IsActive());
}

struct RotateCase {
    const char* name;
    Vector3 end;
    Tw::RotateMode mode;
    float quarterZ;  // signed angle after a quarter of the time
};

TEST_F(ShortcutTest, LocalRotationTurnsTheShortWayOrThroughTheGivenAngles) {
    // FastBeyond360 interpolates the raw angles: 720 * 0.25 = 180. Fast first reduces the turn to
    // the shortest one, so 270 becomes -90 and a quarter of it is -22.5, while 360 becomes 0.
    const RotateCase cases[] = {
        {"full turn backwards", Vector3(0, 0, -360), Tw::RotateMode::FastBeyond360, -90.0f},
        {"two turns", Vector3(0, 0, 720), Tw::RotateMode::FastBeyond360, 180.0f},
        {"shortest way to 270 is -90", Vector3(0, 0, 270), Tw::RotateMode::Fast, -22.5f},
        {"360 fast is no turn", Vector3(0, 0, 360), Tw::RotateMode::Fast, 0.0f},
    };
    for (const RotateCase& c : cases) {
        Engine::Transform* t = MakeTransform();
        Tw::DOLocalRotate(t, c.end, 1.0f, c.mode).SetEase(Tw::Ease::Linear);
        StepFrames(1, 0.25f);
        float z = Engine::Mathf::DeltaAngle(0.0f, t->localEulerAngles().z);
        // DeltaAngle folds both sides into the same half-turn range, so angles that differ by
        // whole turns compare as equal.
        EXPECT_NEAR(z, Engine::Mathf::DeltaAngle(0.0f, c.quarterZ), 1e-2f) << c.name;
    }
}

TEST_F(ShortcutTest, EndlessFullTurnPausesAndPlays) {
    Engine::Transform* t = MakeTransform();
    Tw::Tween spin = Tw::DOLocalRotate(t, Vector3(0, 0, -360), 1.0f, Tw::RotateMode::FastBeyond360)
                         .SetEase(Tw::Ease::Linear)
                         .SetLoops(-1, Tw::LoopType::Restart);
    StepFrames(5, 0.25f);  // 1.25 turns
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, t->localEulerAngles().z), -90.0f, 1e-2f);
    spin.Pause();
    StepFrames(2, 0.25f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, t->localEulerAngles().z), -90.0f, 1e-2f);
    spin.Play();
    // The two paused frames do not count, so this frame brings the total to 1.5 turns, or -540
    // degrees, which folds to 180.
    StepFrames(1, 0.25f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, t->localEulerAngles().z), 180.0f, 1e-2f);
}

TEST_F(ShortcutTest, PunchAndShakeMoveAwayAndComeBackToTheStart) {
    // A fixed seed keeps random offsets the same from run to run.
    Engine::Random::InitState(7);
    Engine::Transform* t = MakeTransform();
    t->SetLocalPosition(Vector3(1, 2, 3));
    Tw::DOPunchScale(t, Vector3(0.5f, 0.5f, 0.5f), 1.0f, 4);
    Tw::DOShakePosition(t, 1.0f, 2.0f, 8);
    StepFrames(1, 0.125f);
    EXPECT_GT(t->localScale().x, 1.2f);  // first swing is outwards: sin(pi/2) * 0.875 of 0.5
    EXPECT_GT((t->localPosition() - Vector3(1, 2, 3)).magnitude(), 0.0f);
    // The total is now 1.125 s, past the end of both tweens. The comparisons that follow are on
    // the exact start values, so no remainder of the swing may be left.
    StepFrames(8, 0.125f);
    EXPECT_EQ(t->localScale(), Vector3::one);
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
}

TEST_F(ShortcutTest, UiShortcutsFadeFillAndMove) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("ui");
    auto* image = go->AddComponent<Engine::Image>();
    auto* text = go->AddComponent<Engine::Text>();
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    auto* rect = static_cast<Engine::RectTransform*>(go->transform());
    // Starting at 0 makes the clamp visible: half-way to 1 is 0.5, whereas half-way to an
    // unclamped 3 would be 1.5.
    image->SetFillAmount(0.0f);
    Tw::DOFade(image, 0.0f, 1.0f).SetEase(Tw::Ease::Linear);
    Tw::DOColor(text, Engine::Color::red, 1.0f).SetEase(Tw::Ease::Linear);
    Tw::DOFade(group, 0.5f, 1.0f).SetEase(Tw::Ease::Linear);
    Tw::DOFillAmount(image, 3.0f, 1.0f).SetEase(Tw::Ease::Linear);  // the end is clamped to 1
    Tw::DOAnchorPos(rect, Engine::Vector2(100, -50), 1.0f).SetEase(Tw::Ease::Linear);
    StepFrames(1, 0.5f);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-5f);
    EXPECT_NEAR(text->color().g, 0.5f, 1e-5f);
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-5f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-5f);
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(50, -25));
    // The image is the target of two tweens, the fade and the fill. The text, group and rect
    // tweens have other targets and go on, so the group still reaches 0.5 in the next frame.
    EXPECT_EQ(Tw::Kill(image), 2);
    StepFrames(1, 0.5f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-5f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
}

TEST_F(ShortcutTest, SequenceOfShortcutsKilledByTargetWithoutCompletion) {
    Engine::Transform* t = MakeTransform();
    std::vector<std::string> calls;
    Tw::Sequence s = Tw::NewSequence();
    s.Append(Tw::DOScale(t, 2.0f, 1.0f))
        .Insert(0.5f, Tw::DOLocalMoveX(t, 4.0f, 1.0f))
        .OnComplete([&] { calls.push_back("complete"); })
        .SetTarget(t);
    StepFrames(1, 0.75f);
    // The count is 1 because only the sequence is killed as a unit; its two children are not
    // counted separately.
    EXPECT_EQ(Tw::Kill(t), 1);
    // This would carry the 1.5 s sequence past its end, so values still short of their ends show
    // that the children stopped too.
    StepFrames(1, 1.0f);
    EXPECT_LT(t->localScale().x, 2.0f);
    EXPECT_LT(t->localPosition().x, 4.0f);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
