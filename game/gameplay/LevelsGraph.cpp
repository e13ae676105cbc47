/*
 * Turns a level index that keeps growing into a place in a finite level list and a count of
 * passes. Construction checks the configuration before computing both numbers.
 * GetCurrentLevelSettings computes them again before it answers, while the two index getters
 * return what the last computation stored, so call UpdateLevelsInfo first when the player's index
 * may have moved.
 */
#include "game/gameplay/LevelsGraph.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/shell/LevelIndexSource.h"

namespace Code {
namespace {

// Hands out the slot itself by reference, so that Instance can fill it and Install can replace it.
std::shared_ptr<LevelsGraph>& Installed() {
    static std::shared_ptr<LevelsGraph> graph;
    return graph;
}

std::shared_ptr<const LevelsConfiguration> Checked(std::shared_ptr<const LevelsConfiguration> configuration) {
    if (!configuration) {
        Engine::Debug::LogError(
            fmt::format("LevelsGraph: the level configuration '{}' is missing; no level can be played",
                        LevelsConfiguration::kPath));
        return nullptr;
    }
    const int count = static_cast<int>(configuration->levels.size());
    // Must return before the clamp below: with no levels the upper bound would be -1, under the
    // lower bound 0, which std::clamp does not allow. Finish variants can still be looked up in
    // such a configuration.
    if (count == 0) {
        Engine::Debug::LogError("LevelsGraph: the level configuration lists no levels; no level can be played");
        return configuration;
    }
    const int reset = configuration->indexAfterReset;
    if (reset >= 0 && reset < count) return configuration;
    const int clamped = std::clamp(reset, 0, count - 1);
    Engine::Debug::LogError(fmt::format(
        "LevelsGraph: indexAfterReset {} is outside the {} levels; play repeats from level settings {}", reset,
        count, clamped));
    // The configuration is held as const, so the corrected index goes into a copy. With 10 levels,
    // 15 becomes 9 and -2 becomes 0.
    auto mended = std::make_shared<LevelsConfiguration>(*configuration);
    mended->indexAfterReset = clamped;
    return mended;
}

}  // namespace

std::shared_ptr<LevelsGraph> LevelsGraph::Instance() {
    std::shared_ptr<LevelsGraph>& graph = Installed();
    if (!graph) graph = std::make_shared<LevelsGraph>(Engine::Resources::Load<LevelsConfiguration>(LevelsConfiguration::kPath));
    return graph;
}

void LevelsGraph::Install(std::shared_ptr<LevelsGraph> graph) { Installed() = std::move(graph); }

LevelsGraph::LevelsGraph(std::shared_ptr<const LevelsConfiguration> configuration)
    : _levelsConfiguration(Checked(std::move(configuration))) {
    // A virtual call inside a constructor runs this class's version, so an override in a derived
    // class takes no part here.
    UpdateLevelsInfo();
}

std::shared_ptr<const LevelsConfiguration> LevelsGraph::Configuration() const { return _levelsConfiguration; }

int LevelsGraph::CurrentLoopIndex() const { return currentLoopIndex_; }

int LevelsGraph::CurrentLevelSettingsIndex() const { return currentLevelSettingsIndex_; }

std::shared_ptr<const LevelSettings> LevelsGraph::GetCurrentLevelSettings() {
    UpdateLevelsInfo();
    if (!_levelsConfiguration || _levelsConfiguration->levels.empty()) return nullptr;
    // Shares the configuration's lifetime.
    return std::shared_ptr<const LevelSettings>(_levelsConfiguration,
                                                &_levelsConfiguration->levels[currentLevelSettingsIndex_]);
}

int LevelsGraph::StarsForScore(const StarsSettings& thresholds, int score) {
    // A score equal to a threshold earns its stars: with thresholds 100, 200 and 300, a score of
    // 200 gives two and 199 gives one.
    if (score >= thresholds.scoreForThreeStars) return 3;
    if (score >= thresholds.scoreForTwoStars) return 2;
    if (score >= thresholds.scoreForOneStar) return 1;
    return 0;
}

int LevelsGraph::GetStarsCountForScore(int score) {
    const std::shared_ptr<const LevelSettings> settings = GetCurrentLevelSettings();
    return settings ? StarsForScore(settings->starsSettings, score) : 0;
}

std::shared_ptr<const FinishShapeSettings> LevelsGraph::GetFinishShapeSettings(FinishShapeType type) {
    if (!_levelsConfiguration) return nullptr;
    for (const FinishShapeSettings& variant : _levelsConfiguration->finishShapeSettingsList) {
        // The returned pointer shares ownership of the whole configuration, so the variant stays
        // valid even after the graph is replaced.
        if (variant.finishShapeType == type) return std::shared_ptr<const FinishShapeSettings>(_levelsConfiguration, &variant);
    }
    return nullptr;
}

void LevelsGraph::UpdateLevelsInfo() {
    if (!_levelsConfiguration || _levelsConfiguration->levels.empty()) return;
    const int index = std::max(0, LevelIndexSource::CurrentLevelIndex());
    const int count = static_cast<int>(_levelsConfiguration->levels.size());
    // The first pass runs over the whole list with offset 0. From index count onwards the offset
    // is indexAfterReset, which the constructor has brought below count, so at least one level is
    // left to repeat.
    UpdateInfo(index, index < count ? 0 : _levelsConfiguration->indexAfterReset);
}

void LevelsGraph::UpdateInfo(int currentLevelIndex, int offset) {
    const int count = _levelsConfiguration ? static_cast<int>(_levelsConfiguration->levels.size()) : 0;
    const int repeating = count - offset;
    // Checked before the division, which would otherwise divide by zero when the offset equals the
    // count. On failure the indices keep their previous values.
    if (repeating <= 0 || offset < 0 || currentLevelIndex < offset) {
        Engine::Debug::LogError(fmt::format("LevelsGraph: level index {} with offset {} fits none of the {} levels",
                                            currentLevelIndex, offset, count));
        return;
    }
    // With 10 levels and offset 4, six levels repeat. Index 12 gives loop (12 - 4) / 6 = 1 and
    // settings 12 - 6 * 1 = 6; index 16 gives loop 2 and settings 4, the start of the repeated
    // part again.
    currentLoopIndex_ = (currentLevelIndex - offset) / repeating;
    currentLevelSettingsIndex_ = currentLevelIndex - repeating * currentLoopIndex_;
    Engine::Debug::Log(
        fmt::format("LEVELS_LOG: {0} {1} {2}", currentLoopIndex_, currentLevelIndex + 1, currentLevelSettingsIndex_));
}

}  // namespace Code
