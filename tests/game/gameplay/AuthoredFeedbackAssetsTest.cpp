/*
 * Checks the shipped combo, sound, view and background settings against the rules the game's
 * feedback depends on. The fixture moves the resource root to the source tree, and the tests then
 * load through the classes' own load methods, except for the sounds, which are only looked up as
 * files. The engine log serves as a second result: apart from one deliberate failure, loading must
 * leave no error in it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/DontLooseCreamController.h"
#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/PerfectsView.h"
#include "game/gameplay/SceneVisual.h"
#include "game/gameplay/SpeedFXController.h"
#include "tests/support/EngineFixture.h"

namespace {

// The grading, combo, fever and background assets the game ships, read from the source tree.
class AuthoredFeedbackAssetsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        previous_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(assets_);
    }
    void TearDown() override {
        Engine::Resources::SetRoot(previous_);
        EngineFixture::TearDown();
    }

    // Initialised with the fixture object, so it is ready before SetUp runs; the sound test also
    // builds its file paths from it.
    const std::filesystem::path assets_ = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets";
    std::filesystem::path previous_;
};

TEST_F(AuthoredFeedbackAssetsTest, TheComboHasFiveRisingLevelsAroundTheBalanceSpeed) {
    const auto configuration = Code::GameplayComboBonusConfiguration::Load();
    ASSERT_TRUE(configuration);
    const auto& levels = configuration->multipliersSettings;
    ASSERT_EQ(levels.size(), 5u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        // Keys count from one while the index counts from zero: entry 0 must be "x1" and entry 4
        // "x5".
        EXPECT_EQ(levels[i].key, fmt::format("x{}", i + 1));
        if (i > 0) {
            // Both values must rise strictly; two equal neighbours fail.
            EXPECT_GT(levels[i].targetProgressValue, levels[i - 1].targetProgressValue);
            EXPECT_GT(levels[i].timeScale, levels[i - 1].timeScale);
        }
    }
    // The first level may be no faster than 1.5 and the last no slower, so that speed lies within
    // the range the levels cover.
    EXPECT_LE(levels.front().timeScale, 1.5f);
    EXPECT_GE(levels.back().timeScale, 1.5f);
    EXPECT_GT(configuration->multiplierProgressIncreaseValue, 0.0f);
    EXPECT_EQ(log().Count(Engine::LogType::Error) + log().Count(Engine::LogType::Warning), 0u);
}

TEST_F(AuthoredFeedbackAssetsTest, TheSoundsTheComboAndFeverPlayAreInTheCatalogue) {
    // The combo sounds begin at x2; the first level has none in this list.
    for (const char* id : {"Core Game Combo x2", "Core Game Combo x3", "Core Game Combo x4", "Core Game Combo x5",
                           "Core Game Combo Failure", "FeverMode_intrigue", "FeverMode_off"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(std::filesystem::exists(assets_ / "Resources/Sound/InGame" / (std::string(id) + ".json")));
    }
}

TEST_F(AuthoredFeedbackAssetsTest, TheViewsAndTheBackgroundLoadTheirSettings) {
    Engine::GameObject* screen = Engine::GameObject::Create("Screen");
    auto* perfects = screen->AddComponent<Code::PerfectsView>();
    auto* hint = screen->AddComponent<Code::DontLooseCreamController>();
    auto* speedFX = screen->AddComponent<Code::SpeedFXController>();
    auto* visual = screen->AddComponent<Code::SceneVisual>();
    EXPECT_TRUE(perfects->LoadSettings());
    EXPECT_TRUE(hint->LoadSettings());
    EXPECT_TRUE(speedFX->LoadSettings());
    EXPECT_TRUE(visual->LoadSettings());
    // Must stay ahead of the failing load further down, which logs an error on purpose.
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
    EXPECT_GT(perfects->settings.appearCurve.length(), 0);
    EXPECT_GT(hint->settings.dontLooseAppearCurve.length(), 0);
    EXPECT_NE(speedFX->baseColor, speedFX->feverColor);
    EXPECT_GE(visual->Schemes.size(), 2u);
    EXPECT_EQ(visual->FeverModeScheme().name, "fever");

    // A failed load has to return false, name the asset in the log and leave the schemes of the
    // earlier load in place.
    EXPECT_FALSE(visual->LoadSettings("Configs/NoSuchSettings"));
    EXPECT_TRUE(log().ContainsError("NoSuchSettings"));
    EXPECT_GE(visual->Schemes.size(), 2u) << "a missing asset changes nothing";
}

}  // namespace
