/*
 * Plays a small combo, a row of graded chunks and a fever round, then checks the one-line text
 * that the report builds from them. The sources are prepared first and passed as pointers, and a
 * second test passes none of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/gameplay/FeverModeHelper.h"
#include "game/gameplay/GameplayComboBonus.h"
#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/LevelGradingReport.h"
#include "game/gameplay/PerfectsController.h"
#include "game/gameplay/SceneVisual.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::LevelGradingReport;

class LevelGradingReportTest : public Testing::EngineFixture {};

TEST_F(LevelGradingReportTest, GathersTheLevelsGrading) {
    auto configuration = std::make_shared<Code::GameplayComboBonusConfiguration>();
    configuration->scoreIncreaseValue = 10;
    configuration->multiplierProgressIncreaseValue = 10.0f;
    // The three steps have thresholds 10, 20 and 30, and each raise adds 10, so two raises lead
    // from x1 to x3.
    for (int i = 1; i <= 3; ++i) configuration->multipliersSettings.push_back({"x", 10.0f * i, {}, 1.0f});
    auto combo = std::make_shared<Code::GameplayComboBonus>(Code::GameplayComboBonus::SpeedScaleSetter{},
                                                            Engine::Ref<Code::GameplayComboBonusView>{}, configuration);
    // Raising before scoring gives 10 * 2 and then 10 * 3, the 50 in the report.
    for (int i = 0; i < 2; ++i) {
        combo->Update(false, 1.0f);
        combo->IncreaseComboMultiplier();
        combo->IncreaseComboScore();
    }
    // This comes before the grading because a poor chunk is not counted while the combo is at its
    // top multiplier, and the 0.4 below has to count as a fail.
    combo->DecreaseMultiplierProgress(20.0f);  // back to x1; x3 was the highest

    Code::PerfectsController perfects(combo, 1.0f);
    // 1.0 and 0.9 are perfects, 0.4 is a fail and the two zeros are empties. The extra call with
    // false adds nothing to these counts.
    for (float filling : {1.0f, 0.9f, 0.4f, 0.0f, 0.0f}) perfects.AddResult(filling, true);
    perfects.AddResult(0.0f, false);

    Code::FeverModeHelper fever;
    fever.Start(2);
    std::string caption;
    fever.OnChunkFinished(nullptr, 1.0f, caption);
    fever.OnChunkFinished(nullptr, 1.0f, caption);
    int prize = 0;
    bool perfect = false;
    fever.Finish(prize, perfect);

    auto* visual = Engine::GameObject::Create("Rig")->AddComponent<Code::SceneVisual>();
    visual->ApplyColorScheme({"mint", Engine::Color::white, Engine::Color::black});

    const LevelGradingReport report = LevelGradingReport::From(&perfects, combo.get(), &fever, visual, 2);
    EXPECT_EQ(report.ToString(), "perfects 2 fails 1 empties 2 combo 50 max x3 stars 2 fever 3 piggy +6 scheme mint");
}

TEST_F(LevelGradingReportTest, MissingSourcesCountNothing) {
    // Null is accepted for each source: numbers become 0 and the scheme name becomes a dash.
    EXPECT_EQ(LevelGradingReport::From(nullptr, nullptr, nullptr, nullptr, 0).ToString(),
              "perfects 0 fails 0 empties 0 combo 0 max x0 stars 0 fever 0 piggy +0 scheme -");
}

}  // namespace
