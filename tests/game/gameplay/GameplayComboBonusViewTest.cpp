/*
 * Connects a real combo bonus to a real view on a small hand-built screen and checks what the
 * player would see and hear. Hits and drops go into the bonus, which passes changes on to the
 * view, the speed effect and the platform object; the tests then read texts, bar, active flags and
 * recorded sounds. SetUp fills the view's references before it creates the bonus, since the first
 * label and score are expected without any hit.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayComboBonus.h"
#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/GameplayComboBonusView.h"
#include "game/gameplay/SpeedFXController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingSoundHelper.h"

namespace {

using Code::GameplayComboBonus;
using Code::GameplayComboBonusView;

// Five levels with targets 10 to 50; each hit adds 10; a fail-sound cool-down of 1 s.
class GameplayComboBonusViewTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto configuration = std::make_shared<Code::GameplayComboBonusConfiguration>();
        configuration->scoreIncreaseValue = 5;
        configuration->multiplierProgressIncreaseValue = 10.0f;
        configuration->decreaseAtObstacles = 10.0f;
        for (int i = 1; i <= 5; ++i) {
            // Level i is named "xi" with target 10i and a red of 0.1i, so the bar's colour tells
            // which level it shows.
            configuration->multipliersSettings.push_back(
                {fmt::format("x{}", i), 10.0f * i, Engine::Color(0.1f * i, 0.0f, 0.0f, 1.0f), 1.0f});
        }
        configuration->overflowOffset = 5.0f;
        configuration->failSoundCooldown = 1.0f;

        Engine::GameObject* screen = Engine::GameObject::Create("Screen");
        view = screen->AddComponent<GameplayComboBonusView>();
        view->comboBonusConfiguration = configuration;
        view->soundHelper = sound;
        panel = Engine::GameObject::Create("Panel", screen->transform());
        view->comboBonusPanel = panel;
        bar = Engine::GameObject::Create("Bar", panel->transform())->AddComponent<Engine::Image>();
        view->progressImage = bar;
        label = Engine::GameObject::Create("Label", panel->transform())->AddComponent<Engine::Text>();
        view->comboMultiplierText = label;
        score = Engine::GameObject::Create("Score", panel->transform())->AddComponent<Engine::Text>();
        view->comboScoreText = score;
        outline = Engine::GameObject::Create("Outline", panel->transform());
        // The outline, sparks and platform start hidden, so finding one active later proves that a
        // level change switched it on.
        outline->SetActive(false);
        view->progressBarOutLineVFX = outline;
        sparks = Engine::GameObject::Create("Sparks", panel->transform());
        sparks->SetActive(false);
        view->progressBarSparksVFX = sparks;
        platform = Engine::GameObject::Create("Platform");
        platform->SetActive(false);
        speedFX = Engine::GameObject::Create("SpeedLines")->AddComponent<Code::SpeedFXController>();

        // The speed setter is left empty because these tests don't follow the speed. The bonus
        // comes last, once the objects it is given exist.
        bonus = std::make_unique<GameplayComboBonus>(GameplayComboBonus::SpeedScaleSetter{}, view,
                                                     view->comboBonusConfiguration, speedFX, platform);
    }
    void Hit() {
        // The hit delays keep their default values in this configuration, and a full second is
        // meant to outlast them.
        bonus->Update(false, 1.0f);
        bonus->IncreaseComboMultiplier();
        bonus->IncreaseComboScore();
    }
    // Returns the recorded sounds and empties the recorder, so the next check sees only what was
    // requested since this one.
    std::vector<std::string> TakeSounds() { return std::exchange(sound->requests, {}); }

    std::shared_ptr<Testing::RecordingSoundHelper> sound = std::make_shared<Testing::RecordingSoundHelper>();
    // The plain pointers below are borrowed from game objects; the fixture itself owns only the
    // recorder and the bonus.
    GameplayComboBonusView* view = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::Image* bar = nullptr;
    Engine::Text* label = nullptr;
    Engine::Text* score = nullptr;
    Engine::GameObject* outline = nullptr;
    Engine::GameObject* sparks = nullptr;
    Engine::GameObject* platform = nullptr;
    Code::SpeedFXController* speedFX = nullptr;
    std::unique_ptr<GameplayComboBonus> bonus;
};

TEST_F(GameplayComboBonusViewTest, LabelBarAndScoreFollowTheBonus) {
    EXPECT_EQ(label->text(), "x1");
    EXPECT_EQ(score->text(), "0");
    // Progress 10 reaches x2 before the score is counted, so the 5 points become 10.
    Hit();
    EXPECT_EQ(label->text(), "x2");
    EXPECT_EQ(score->text(), "10");
    // The fill is the progress over the last level's target plus a fixed 0.1, here 0.2 + 0.1 =
    // 0.3, not the share of the current level.
    EXPECT_NEAR(bar->fillAmount(), 10.0f / 50.0f + 0.1f, 1e-6f);
    EXPECT_EQ(bar->color(), Engine::Color(0.2f, 0.0f, 0.0f, 1.0f));
}

TEST_F(GameplayComboBonusViewTest, RisingPlaysTheLevelsSoundFallingTheFailureOncePerCoolDown) {
    struct Step {
        const char* name;
        int hits;        // hits, or
        int decreases;   // obstacle decreases of 10
        float waitAfter;  // seconds of frames stepped afterwards
        int multiplier;
        std::vector<std::string> sounds;
    };
    const std::string failure = "sound Core Game Combo Failure";
    // The rows build on one another with a single bonus. Progress runs 10, 20, 40, then 30, 20 and
    // 0. The drop to x3 is silent because no time has passed since the failure sound, and the 1.2
    // s after it frees the sound again. The last row falls twice, through x2 to x1, yet plays it
    // once.
    const Step steps[] = {
        {"x2", 1, 0, 0.0f, 2, {"sound Core Game Combo x2"}},
        {"x3", 1, 0, 0.0f, 3, {"sound Core Game Combo x3"}},
        {"x5 through x4", 2, 0, 1.2f, 5, {"sound Core Game Combo x4", "sound Core Game Combo x5"}},
        {"x5 to x4 after the cool-down", 0, 1, 0.0f, 4, {failure}},
        {"x4 to x3 within it", 0, 1, 1.2f, 3, {}},
        {"x3 to x1 after it", 0, 2, 0.0f, 1, {failure}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        for (int i = 0; i < s.hits; ++i) Hit();
        for (int i = 0; i < s.decreases; ++i) bonus->DecreaseMultiplierProgress(10.0f);
        EXPECT_EQ(bonus->MultiplierValue(), s.multiplier);
        // Taken after the row's hits and drops, so a level passed on the way must have its own
        // sound in the list.
        EXPECT_EQ(TakeSounds(), s.sounds);
        // The wait is made of 0.1 s frames, so 1.2 s is twelve of them, enough to pass the 1 s
        // cool-down.
        if (s.waitAfter > 0.0f) StepFrames(static_cast<int>(s.waitAfter * 10.0f), 0.1f);
    }
}

// The outline belongs to x2 and above, while the sparks, the platform and the speed stage need x5.
// Checking on the way down as well shows that the effects are switched off again, not just on.
TEST_F(GameplayComboBonusViewTest, EffectsByLevel) {
    Hit();  // x2
    EXPECT_TRUE(outline->activeSelf());
    Hit();
    Hit();  // x4
    EXPECT_FALSE(sparks->activeSelf());
    Hit();  // x5
    EXPECT_TRUE(sparks->activeSelf());
    EXPECT_TRUE(platform->activeSelf());
    EXPECT_EQ(speedFX->CurrentStage(), 1);
    bonus->DecreaseMultiplierProgress(10.0f);  // x4
    EXPECT_FALSE(sparks->activeSelf());
    EXPECT_FALSE(platform->activeSelf());
    EXPECT_EQ(speedFX->CurrentStage(), 0);
    // Progress is 30 here, so a drop of 40 stops at zero and lands on x1.
    bonus->DecreaseMultiplierProgress(40.0f);  // x1
    EXPECT_FALSE(outline->activeSelf());
}

TEST_F(GameplayComboBonusViewTest, DisablingSilencesAndHidesThePanel) {
    Hit();
    Hit();
    // Discards the two rising sounds, so that what is taken at the end comes from disabling alone.
    TakeSounds();
    // The level falls from x3 to x1, which as an ordinary drop would play the failure sound. The
    // label must still be reset although its panel is hidden.
    bonus->DisableComboBonus();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(label->text(), "x1");
    EXPECT_TRUE(TakeSounds().empty()) << "no failure sound once completed";
}

}  // namespace
