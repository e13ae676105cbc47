/*
 * Plays the cakes panel through its show, hide and spend animations and checks scales, alpha,
 * sounds and callbacks at chosen times. The number of keys in the inventory decides how many icons
 * a show brings up; each test sets it, starts an animation and steps frames with Run. Times within
 * a test add up, since each Run continues from the one before. Interrupted animations matter as
 * much as finished ones: a replaced or destroyed sequence must not call back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/shell/CakesPanel.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/NewIconHelper.h"
#include "tests/game/shell/StarterFixture.h"
#include "tests/support/RecordingSoundHelper.h"
#include "tests/support/ScriptedLevelsGraph.h"

namespace {

using Strings = std::vector<std::string>;

class CakesPanelTest : public Testing::StarterFixture {
protected:
    // Order matters: the environment must exist before its sound helper can be replaced, and the
    // recording helper must be in place before a show asks for sounds.
    void SetUp() override {
        StarterFixture::SetUp();
        graph = std::make_shared<Testing::ScriptedLevelsGraph>();
        Code::LevelsGraph::Install(graph);
        MakeFacade();
        Code::Env::Create(config);
        sound = std::make_shared<Testing::RecordingSoundHelper>();
        Code::Env::Instance()->Sound = sound;

        auto* go = Engine::GameObject::Create("panel");
        group = go->AddComponent<Engine::CanvasGroup>();
        panel = go->AddComponent<Code::CakesPanel>();
        panel->canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
        for (int i = 0; i < 3; ++i) {
            auto* icon = Engine::GameObject::Create("icon", go->transform());
            panel->cakesIcons.emplace_back(icon->AddComponent<Engine::Image>());
        }
        // Two effects for three icons is deliberate: it covers an icon that has no effect of its
        // own.
        for (int i = 0; i < 2; ++i) {
            auto* effect = Engine::GameObject::Create("effect", go->transform());
            panel->cakesEffects.emplace_back(effect->AddComponent<Engine::ParticleSystem>());
        }
        panel->cakeScaleUpCurve = panel->cakeScaleDownCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        panel->fadeInCurve = panel->fadeOutCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    }
    void TearDown() override {
        Code::LevelsGraph::Install(nullptr);
        StarterFixture::TearDown();
    }

    void Keys(int keys) { Code::Env::Instance()->Inventory->SetKeys(keys); }
    float Scale(int icon) const { return panel->cakesIcons[icon]->transform()->localScale().x; }
    // Steps frames of 0.05 s up to `seconds` since the call began.
    void Run(float seconds) { StepFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

    std::shared_ptr<Testing::ScriptedLevelsGraph> graph;
    std::shared_ptr<Testing::RecordingSoundHelper> sound;
    Engine::CanvasGroup* group = nullptr;
    Code::CakesPanel* panel = nullptr;
};

// Checks fall at 0.15 s (faded in, no icon yet), 0.45 s (first icon full, second still growing)
// and 0.65 s (all three full). The callback must wait for the last icon, so it is still 0 at the
// second check.
TEST_F(CakesPanelTest, ShowFadesInThenPopsOneIconPerKeyWithItsSoundThenCallsBackOnce) {
    Keys(3);
    int done = 0;
    panel->Show(System::Action<>([&] { ++done; }));
    EXPECT_EQ(group->alpha(), 0.0f);
    Run(0.15f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4);
    EXPECT_EQ(Scale(0), 0.0f);
    Run(0.3f);
    EXPECT_NEAR(Scale(0), 1.0f, 1e-4);
    EXPECT_LT(Scale(1), 1.0f);
    EXPECT_EQ(sound->requests, (Strings{"sound StarMini1"}));
    EXPECT_EQ(done, 0);
    Run(0.2f);
    EXPECT_NEAR(Scale(2), 1.0f, 1e-4);
    EXPECT_EQ(sound->requests, (Strings{"sound StarMini1", "sound StarMini2"})) << "the third icon has no effect";
    EXPECT_EQ(done, 1);
    EXPECT_EQ(panel->ActiveCakesCount(), 3);
}

// The same panel is shown three times, so each show must also clear the icons of the one before:
// after 3 icons, a single key leaves icons 1 and 2 at zero scale.
TEST_F(CakesPanelTest, IconsFollowTheSmallerOfKeysAndIcons) {
    for (const auto& [keys, shown] : {std::pair{5, 3}, std::pair{1, 1}, std::pair{0, 0}}) {
        SCOPED_TRACE(keys);
        Keys(keys);
        panel->Show(nullptr);
        Run(1.0f);
        EXPECT_EQ(panel->ActiveCakesCount(), shown);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Scale(i), i < shown ? 1.0f : 0.0f, 1e-5) << i;
    }
}

// The active count drops to 0 at once, ahead of the animation. At 0.4 s the icons have shrunk
// while the panel is still opaque; the fade comes after them and ends by 0.55 s, together with the
// callback.
TEST_F(CakesPanelTest, HideShrinksTheLastIconFirstThenFadesOutAndResets) {
    Keys(2);
    panel->Show(nullptr);
    Run(1.0f);
    int done = 0;
    panel->Hide(System::Action<>([&] { ++done; }));
    EXPECT_EQ(panel->ActiveCakesCount(), 0);
    Run(0.1f);
    EXPECT_LT(Scale(1), Scale(0));
    Run(0.3f);
    EXPECT_EQ(Scale(1), 0.0f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4);
    Run(0.15f);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(done, 1);
}

// The callback of an interrupted sequence is dropped, not run early. In the second half, two shows
// 0.1 s apart therefore raise the counter only once.
TEST_F(CakesPanelTest, AHideStartedDuringAShowWinsAndTheShowNeverCallsBack) {
    Keys(3);
    int shown = 0;
    int hidden = 0;
    panel->Show(System::Action<>([&] { ++shown; }));
    Run(0.3f);
    panel->Hide(System::Action<>([&] { ++hidden; }));
    Run(1.0f);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 0.0f);

    panel->Show(System::Action<>([&] { ++shown; }));
    Run(0.1f);
    panel->Show(System::Action<>([&] { ++shown; }));
    Run(1.0f);
    EXPECT_EQ(shown, 1) << "a second show replaces the first";
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4);
}

// The result tells whether a key was spent, not whether an icon moved. With no icon shown, the key
// count still falls from 2 to 1 and no tween starts.
TEST_F(CakesPanelTest, SpendingAKeyShrinksTheLastShownIcon) {
    Keys(0);
    EXPECT_FALSE(panel->TrySpendCake());

    Keys(2);
    EXPECT_TRUE(panel->TrySpendCake()) << "no icon shown, the key is still spent";
    EXPECT_EQ(Code::Env::Instance()->Inventory->Keys(), 1);
    EXPECT_EQ(Engine::Tween::TotalActiveTweens(), 0);

    Keys(2);
    panel->Show(nullptr);
    Run(1.0f);
    EXPECT_TRUE(panel->TrySpendCake());
    Run(0.3f);
    EXPECT_EQ(panel->ActiveCakesCount(), 1);
    EXPECT_EQ(Scale(1), 0.0f);
    EXPECT_NEAR(Scale(0), 1.0f, 1e-5);
}

// The panel dies 0.2 s into the show, with icons still to come. Neither a tween nor the callback
// may outlive it, since both could touch objects that are gone.
TEST_F(CakesPanelTest, DestroyingThePanelStopsItsTweensWithoutCallingBack) {
    Keys(3);
    int done = 0;
    panel->Show(System::Action<>([&] { ++done; }));
    Run(0.2f);
    Engine::GameObject::Destroy(panel->gameObject());
    Run(1.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Engine::Tween::TotalActiveTweens(), 0);
}

}  // namespace
