/*
 * Checks which fever texts and particles are shown at the start and the finish of a fever zone.
 * SetUp builds the objects, wires them into the helper and then steps one frame, which leaves both
 * text groups hidden. From there PlayStart and PlayFinish act at once, so the tests read the
 * active flags without stepping further frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/FeverUIHelper.h"
#include "game/shell/CurveAnimatedScale.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::CurveAnimatedScale;
using Code::FeverUIHelper;

class FeverUIHelperTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* screen = Engine::GameObject::Create("Screen");
        start = Texts("StartTexts", screen);
        finish = Texts("FinishTexts", screen);
        // The two result texts are children of the finish group, so one is seen only while the
        // group is active as well; activeSelf reads a text's own flag and ignores the group's.
        good = Engine::GameObject::Create("Good", finish->transform());
        perfect = Engine::GameObject::Create("Perfect", finish->transform());
        particles = Engine::GameObject::Create("Particles", screen->transform())->AddComponent<Engine::ParticleSystem>();
        // Stopped here so that a later isPlaying can only come from the helper.
        particles->Stop();
        fever = screen->AddComponent<FeverUIHelper>();
        fever->feverStartTextsAnimation = start;
        fever->feverTextsAnimation = finish;
        fever->feverText_Good = good;
        fever->feverText_Perfect = perfect;
        fever->feverParticles = particles;
        // The references must be set before this frame, because the helper hides the texts through
        // them.
        StepFrames(1);  // the helper starts
    }
    static CurveAnimatedScale* Texts(const char* name, Engine::GameObject* parent) {
        auto* texts = Engine::GameObject::Create(name, parent->transform())->AddComponent<CurveAnimatedScale>();
        texts->ScaleXCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
        return texts;
    }

    CurveAnimatedScale* start = nullptr;
    CurveAnimatedScale* finish = nullptr;
    Engine::GameObject* good = nullptr;
    Engine::GameObject* perfect = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    FeverUIHelper* fever = nullptr;
};

TEST_F(FeverUIHelperTest, StartsWithBothTextsHiddenAndPlaysTheStartTexts) {
    EXPECT_FALSE(start->gameObject()->activeSelf());
    EXPECT_FALSE(finish->gameObject()->activeSelf());
    fever->PlayStart();
    EXPECT_TRUE(start->gameObject()->activeSelf());
    EXPECT_FALSE(finish->gameObject()->activeSelf());
}

TEST_F(FeverUIHelperTest, TheFinishShowsThePerfectOrTheGoodText) {
    // The second pass runs on the objects as the first left them, so the perfect text must be
    // switched off again, not just the good one switched on.
    for (bool isPerfect : {true, false}) {
        SCOPED_TRACE(isPerfect);
        int finished = 0;
        fever->PlayFinish(12, isPerfect, [&] { ++finished; });
        // The callback has already run when PlayFinish returns; it does not wait for the
        // two-second scale curve.
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(finish->gameObject()->activeSelf());
        EXPECT_EQ(perfect->activeSelf(), isPerfect);
        EXPECT_EQ(good->activeSelf(), !isPerfect);
        EXPECT_TRUE(particles->isPlaying());
        // Without this stop the second pass would find the particles still playing from the first.
        particles->Stop();
    }
    // The callback is optional, and leaving it out must not fail.
    fever->PlayFinish(3, false);  // no callback given
}

}  // namespace
