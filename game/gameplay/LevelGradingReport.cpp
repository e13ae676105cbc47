/*
 * Collects the results of one graded level into a plain value and formats it as a single line.
 * From copies what it needs out of the judging objects and keeps no pointer to them, so the report
 * can be printed after they are gone.
 */
#include "game/gameplay/LevelGradingReport.h"

#include <fmt/format.h>

#include "game/gameplay/FeverModeHelper.h"
#include "game/gameplay/GameplayComboBonus.h"
#include "game/gameplay/PerfectsController.h"
#include "game/gameplay/SceneVisual.h"

namespace Code {

LevelGradingReport LevelGradingReport::From(const PerfectsController* perfects, const GameplayComboBonus* comboBonus,
                                            const FeverModeHelper* fever, const SceneVisual* sceneVisual, int stars) {
    LevelGradingReport report;
    // Each source is tested on its own, so a missing one leaves just its own fields at their
    // defaults and the rest are still filled.
    if (perfects != nullptr) {
        report.perfects = perfects->SuccessChunksCounter();
        report.fails = perfects->FailedChunksCounter();
        report.empties = perfects->EmptyChunksCounter();
    }
    if (comboBonus != nullptr) {
        report.comboScore = comboBonus->ScoreValue();
        report.highestMultiplier = comboBonus->HighestMultiplierValue();
    }
    if (fever != nullptr) {
        report.feverPrize = fever->TotalPrize();
        // Derived from the same total as feverPrize: a prize of 7 gives 14 piggy bank coins.
        report.piggyBankCoins = 2 * fever->TotalPrize();
    }
    if (sceneVisual != nullptr) report.colorScheme = sceneVisual->CurrentScheme().name;
    report.stars = stars;
    return report;
}

std::string LevelGradingReport::ToString() const {
    // The placeholders are filled by position, so the arguments must stay in the order of the
    // words in the format string.
    return fmt::format("perfects {} fails {} empties {} combo {} max x{} stars {} fever {} piggy +{} scheme {}",
                       perfects, fails, empties, comboScore, highestMultiplier, stars, feverPrize, piggyBankCoins,
                       colorScheme.empty() ? "-" : colorScheme);
}

}  // namespace Code
