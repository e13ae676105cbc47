#pragma once

#include <string>

namespace Code {

class FeverModeHelper;
class GameplayComboBonus;
class PerfectsController;
class SceneVisual;

// What grading made of one level, gathered from its judging objects for the level's report line:
// the chunk counts, the combo score and highest multiplier, the stars, the fever prizes (the
// piggy bank receives twice the prize) and the colour scheme taken. Any source may be none; its
// values are then 0 (or an empty name). Main thread only.
struct LevelGradingReport {
    int perfects = 0;
    int fails = 0;
    int empties = 0;
    int comboScore = 0;
    int highestMultiplier = 0;
    int stars = 0;
    int feverPrize = 0;
    int piggyBankCoins = 0;
    std::string colorScheme;

    static LevelGradingReport From(const PerfectsController* perfects, const GameplayComboBonus* comboBonus,
                                   const FeverModeHelper* fever, const SceneVisual* sceneVisual, int stars);

    // "perfects 5 fails 1 empties 0 combo 230 max x3 stars 2 fever 12 piggy +24 scheme mint"
    // ("scheme -" without a name).
    std::string ToString() const;
};

}  // namespace Code
