#include <gtest/gtest.h>

#include <memory>

#include "game/gameplay/LevelSettings.h"
#include "game/gameplay/LevelsGraph.h"
#include "tests/support/ScriptedLevelsGraph.h"

namespace {

using Code::LevelsGraph;

TEST(LevelsGraphTest, TheGraphMadeOnFirstUseIsNeutralAndKept) {
    LevelsGraph::Install(nullptr);
    const std::shared_ptr<LevelsGraph> graph = LevelsGraph::Instance();
    ASSERT_TRUE(graph);
    EXPECT_EQ(LevelsGraph::Instance(), graph);
    EXPECT_EQ(graph->CurrentLoopIndex(), 0);
    EXPECT_EQ(graph->CurrentLevelSettingsIndex(), 0);
    EXPECT_EQ(graph->GetCurrentLevelSettings(), nullptr);
    EXPECT_EQ(graph->Configuration(), nullptr);
    EXPECT_EQ(graph->GetStarsCountForScore(1000), 0);
}

TEST(LevelsGraphTest, AnInstalledGraphAnswersUntilItIsReplaced) {
    const std::shared_ptr<LevelsGraph> before = LevelsGraph::Instance();
    {
        Testing::ScopedLevelsGraph scripted;
        auto bonus = std::make_shared<Code::LevelSettings>();
        bonus->isBonusLevel = true;
        scripted->currentSettings = bonus;
        scripted->settingsIndex = 10;
        scripted->loopIndex = 2;
        scripted->stars = [](int score) { return score >= 300 ? 3 : score >= 100 ? 1 : 0; };

        const std::shared_ptr<LevelsGraph> graph = LevelsGraph::Instance();
        EXPECT_TRUE(graph->GetCurrentLevelSettings()->isBonusLevel);
        EXPECT_EQ(graph->CurrentLevelSettingsIndex(), 10);
        EXPECT_EQ(graph->CurrentLoopIndex(), 2);
        EXPECT_EQ(graph->GetStarsCountForScore(199), 1);
        EXPECT_EQ(scripted->settingsRequests, 1);
    }
    EXPECT_EQ(LevelsGraph::Instance(), before);
}

}  // namespace
