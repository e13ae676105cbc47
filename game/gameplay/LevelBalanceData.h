#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/SettingsRecord.h"

namespace Code {

// A level template's balance asset: the balance of every level index, and overrides for single
// indices. Each lookup takes the first override whose levelIndex equals the index when that
// override carries a balance, else the main balance. Main thread only.
struct LevelBalanceData {
    struct LevelBalance {
        bool isNeedObstacles = false;
        int nonFatalHitsNumber = 0;
        float lengthStart = 0.0f;       // seconds
        float levelLengthDelta = 0.0f;  // seconds per level index
    };
    struct LevelBalanceOverride {
        int levelIndex = 0;
        std::optional<LevelBalance> levelBalance;
    };

    LevelBalance mainLevelsBalance;
    std::vector<LevelBalanceOverride> overrides;

    bool IsNeedObstacles(int levelIndex) const;
    int GetNonFatalHitsNumber(int levelIndex) const;
    float GetLengthStart(int levelIndex) const;
    float GetLengthDelta(int levelIndex) const;

private:
    const LevelBalance& BalanceFor(int levelIndex) const;
};

CREAMLINE_SETTINGS_RECORD(LevelBalanceData::LevelBalance, isNeedObstacles, nonFatalHitsNumber, lengthStart,
                          levelLengthDelta)
// An absent or null levelBalance is an override without a balance.
void from_json(const nlohmann::json& json, LevelBalanceData::LevelBalanceOverride& record);
CREAMLINE_SETTINGS_RECORD(LevelBalanceData, mainLevelsBalance, overrides)

}  // namespace Code
