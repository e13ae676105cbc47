/*
 * Checks how a level index is turned into level settings, a loop number and a star count, and how
 * the shared graph is installed and replaced. Most tests build their own graph over a made-up
 * configuration and set the index through a scoped helper. The graph reads that index when asked,
 * so a test can move it after construction. Bad configurations are checked through the captured
 * log.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/resources/SettingsRecord.h"
#include "game/gameplay/LevelSettings.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/gameplay/LevelsGraph.h"
#include "tests/support/FixedLevelIndex.h"
#include "tests/support/ScriptedLevelsGraph.h"

namespace {

using Code::LevelsGraph;

TEST(LevelsGraphTest, TheGraphMadeOnFirstUseReadsTheConfigurationAndIsKept) {
    // Removes a graph left by an earlier test, so that Instance has to make one. The same call at
    // the end keeps this graph from reaching later tests.
    LevelsGraph::Install(nullptr);
    const std::shared_ptr<LevelsGraph> graph = LevelsGraph::Instance();
    ASSERT_TRUE(graph);
    EXPECT_EQ(LevelsGraph::Instance(), graph);
    ASSERT_TRUE(graph->Configuration());
    EXPECT_FALSE(graph->Configuration()->levels.empty());
    LevelsGraph::Install(nullptr);
}

TEST(LevelsGraphTest, ANeutralGraphAnswersNothing) {
    LevelsGraph graph;
    EXPECT_EQ(graph.CurrentLoopIndex(), 0);
    EXPECT_EQ(graph.CurrentLevelSettingsIndex(), 0);
    EXPECT_EQ(graph.GetCurrentLevelSettings(), nullptr);
    EXPECT_EQ(graph.Configuration(), nullptr);
    EXPECT_EQ(graph.GetStarsCountForScore(1000), 0);
}

TEST(LevelsGraphTest, AnInstalledGraphAnswersUntilItIsReplaced) {
    // Taken before the inner block so that the last check can show the scoped graph puts back the
    // same object.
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
        // The index, loop and star queries do not ask for the settings, so the single
        // GetCurrentLevelSettings call is the one counted.
        EXPECT_EQ(scripted->settingsRequests, 1);
    }
    EXPECT_EQ(LevelsGraph::Instance(), before);
}


using Code::LevelsConfiguration;

// A configuration of `count` levels whose level i requires i points for one star.
std::shared_ptr<LevelsConfiguration> Levels(int count, int indexAfterReset) {
    auto configuration = std::make_shared<LevelsConfiguration>();
    configuration->indexAfterReset = indexAfterReset;
    for (int i = 0; i < count; ++i) {
        Code::LevelSettings level;
        // The one-star threshold equals the level's position, which lets a test tell from the
        // settings alone which level was chosen.
        level.starsSettings = {i, 1000 + i, 2000 + i};
        configuration->levels.push_back(level);
    }
    return configuration;
}

struct IndexCase {
    int levels;
    int reset;
    int index;
    int loop;
    int settings;
};

// The first pass plays the whole list; later passes repeat the part from the reset index on. With
// 30 levels and reset 10 that part has 20 levels: index 69 is 39 past the first pass, so the loop
// is 39 / 20 + 1 = 2 and the settings index is 10 + 39 % 20 = 29. A single level with reset 0
// gives a new loop for each index.
TEST(LevelsGraphTest, LevelIndexSelectsSettingsAndLoop) {
    const IndexCase cases[] = {
        {30, 10, 0, 0, 0},  {30, 10, 29, 0, 29}, {30, 10, 30, 1, 10}, {30, 10, 49, 1, 29},
        {30, 10, 50, 2, 10}, {30, 10, 69, 2, 29}, {21, 10, 20, 0, 20}, {21, 10, 21, 1, 10},
        {1, 0, 5, 5, 0},
    };
    Testing::ScopedLevelIndex index;
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, reset " << c.reset << ", index " << c.index);
        LevelsGraph graph(Levels(c.levels, c.reset));
        index.Set(c.index);
        // The settings are requested before the loop and settings indices are read, so both are
        // compared for the index just set.
        const auto settings = graph.GetCurrentLevelSettings();
        ASSERT_TRUE(settings);
        EXPECT_EQ(graph.CurrentLoopIndex(), c.loop);
        EXPECT_EQ(graph.CurrentLevelSettingsIndex(), c.settings);
        EXPECT_EQ(settings->starsSettings.scoreForOneStar, c.settings);
    }
}

TEST(LevelsGraphTest, EachUpdateLogsLoopLevelNumberAndSettings) {
    // The capture has to exist before the graph, because constructing the graph already writes the
    // line. Index 30 is logged as loop 1, level number 31 and settings 10.
    Engine::LogCapture log;
    Testing::ScopedLevelIndex index(30);
    LevelsGraph graph(Levels(30, 10));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "LEVELS_LOG: 1 31 10"));
}

struct ResetCase {
    int reset;
    int clamped;
};

TEST(LevelsGraphTest, AResetIndexOutsideTheListIsLoggedAndClamped) {
    // With 10 levels the valid range is 0 to 9, so even 10 is too large. A reset of 9 leaves one
    // repeating level, so index 12 plays 9; a reset of 0 repeats the whole list, so it plays 2.
    const ResetCase cases[] = {{10, 9}, {25, 9}, {-3, 0}};
    Testing::ScopedLevelIndex index(12);
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.reset);
        Engine::LogCapture log;
        LevelsGraph graph(Levels(10, c.reset));
        EXPECT_TRUE(log.ContainsError("indexAfterReset"));
        // The clamped value is visible in the configuration that the graph returns.
        EXPECT_EQ(graph.Configuration()->indexAfterReset, c.clamped);
        // Index 12 is past the first pass: it plays inside the repeating part.
        graph.GetCurrentLevelSettings();
        EXPECT_GE(graph.CurrentLevelSettingsIndex(), c.clamped);
        EXPECT_LT(graph.CurrentLevelSettingsIndex(), 10);
    }
}

TEST(LevelsGraphTest, NoLevelsOrNoConfigurationIsLoggedAndNeutral) {
    Testing::ScopedLevelIndex index(7);
    for (auto configuration : {Levels(0, 0), std::shared_ptr<LevelsConfiguration>()}) {
        Engine::LogCapture log;
        LevelsGraph graph(configuration);
        // One error is expected from construction, for an empty list and for a null configuration
        // alike; the queries after it must give neutral answers.
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
        EXPECT_EQ(graph.GetCurrentLevelSettings(), nullptr);
        EXPECT_EQ(graph.CurrentLevelSettingsIndex(), 0);
        EXPECT_EQ(graph.GetStarsCountForScore(5000), 0);
    }
}

struct StarsCase {
    Code::StarsSettings thresholds;
    int score;
    int stars;
};

TEST(LevelsGraphTest, StarsAreTheHighestThresholdMet) {
    // The thresholds need not rise. With 300, 200, 100 a score of 150 misses the first two but
    // meets the third, which gives 3 stars. Meeting a threshold exactly is enough, so a score of 0
    // against three zeros also gives 3.
    const StarsCase cases[] = {
        {{100, 200, 300}, 99, 0},  {{100, 200, 300}, 100, 1}, {{100, 200, 300}, 199, 1},
        {{100, 200, 300}, 200, 2}, {{100, 200, 300}, 300, 3}, {{300, 200, 100}, 150, 3},
        {{300, 200, 100}, 99, 0},  {{0, 0, 0}, 0, 3},
    };
    for (const StarsCase& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(LevelsGraph::StarsForScore(c.thresholds, c.score), c.stars);
    }
}

TEST(LevelsGraphTest, StarsOfTheLevelInPlayIgnoreTheNextIndex) {
    Testing::ScopedLevelIndex index(3);
    auto configuration = Levels(5, 0);
    configuration->levels[3].starsSettings = {100, 200, 300};
    configuration->levels[4].starsSettings = {1000, 2000, 3000};
    LevelsGraph graph(configuration);
    // Holding the settings of the played level keeps its thresholds at hand: 250 is worth 2 stars
    // there but 0 against the 1000 of level 4, which the graph uses once the index has moved.
    const auto played = graph.GetCurrentLevelSettings();
    EXPECT_EQ(graph.GetStarsCountForScore(250), 2);
    index.Set(4);  // completion moves the index on before the result is shown
    EXPECT_EQ(graph.GetStarsCountForScore(250), 0);
    EXPECT_EQ(LevelsGraph::StarsForScore(played->starsSettings, 250), 2);
}

TEST(LevelsGraphTest, FinishVariantIsTheFirstOfItsType) {
    auto configuration = Levels(1, 0);
    // Golden is listed twice with different boxes so that the check can tell the first entry from
    // the second. A type that is not listed gives null.
    nlohmann::json variants = nlohmann::json::array({
        {{"finishShapeType", "Golden"}, {"typeOfDeliveredObject", "SoapBox"}},
        {{"finishShapeType", "Golden"}, {"typeOfDeliveredObject", "PlasticBox"}},
        {{"finishShapeType", "Default"}, {"typeOfDeliveredObject", "CommonBox"}},
    });
    Engine::SettingsJson::Read(variants, configuration->finishShapeSettingsList);
    LevelsGraph graph(configuration);
    ASSERT_TRUE(graph.GetFinishShapeSettings(Code::FinishShapeType::Golden));
    EXPECT_EQ(graph.GetFinishShapeSettings(Code::FinishShapeType::Golden)->typeOfDeliveredObject,
              Code::LevelAsset::DeliveredObjectType::SoapBox);
    EXPECT_EQ(graph.GetFinishShapeSettings(Code::FinishShapeType::Pizza), nullptr);
}

}  // namespace
