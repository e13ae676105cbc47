/*
 * Answers balance questions for a level index and reads the per-level overrides from JSON. The
 * public lookups all go through BalanceFor, so one rule decides between an override and the main
 * balance.
 */
#include "game/gameplay/LevelBalanceData.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/resources/SettingsReadContext.h"

namespace Code {

// The first entry with the index ends the search, even without a balance: if two entries name
// level 3 and the first has none, the main balance is used and the second is not reached. The
// reference points into this object, so it must not outlive it or a change to its overrides.
const LevelBalanceData::LevelBalance& LevelBalanceData::BalanceFor(int levelIndex) const {
    for (const LevelBalanceOverride& entry : overrides) {
        if (entry.levelIndex == levelIndex) return entry.levelBalance ? *entry.levelBalance : mainLevelsBalance;
    }
    return mainLevelsBalance;
}

bool LevelBalanceData::IsNeedObstacles(int levelIndex) const { return BalanceFor(levelIndex).isNeedObstacles; }

int LevelBalanceData::GetNonFatalHitsNumber(int levelIndex) const {
    return BalanceFor(levelIndex).nonFatalHitsNumber;
}

float LevelBalanceData::GetLengthStart(int levelIndex) const { return BalanceFor(levelIndex).lengthStart; }

float LevelBalanceData::GetLengthDelta(int levelIndex) const { return BalanceFor(levelIndex).levelLengthDelta; }

void from_json(const nlohmann::json& json, LevelBalanceData::LevelBalanceOverride& record) {
    Engine::SettingsJson::RequireObject(json);
    Engine::SettingsJson::ReadField(json, "levelIndex", record.levelIndex);
    auto member = json.find("levelBalance");
    if (member == json.end() || member->is_null()) return;
    // The depth is taken before the push, so that the Truncate at the end restores the context
    // however deep the read was when it threw.
    const std::size_t depth = Engine::SettingsReadContext::Depth();
    Engine::SettingsReadContext::PushMember("levelBalance");
    try {
        // Read into a local first, so a read that throws halfway leaves the record without a
        // balance rather than with a half-filled one.
        LevelBalanceData::LevelBalance balance;
        Engine::SettingsJson::Read(*member, balance);
        record.levelBalance = balance;
    } catch (const std::exception& error) {
        // Unreadable: the override falls back to the main balance.
        Engine::SettingsJson::ReportKeptDefault(error.what());
    }
    Engine::SettingsReadContext::Truncate(depth);
}

}  // namespace Code
