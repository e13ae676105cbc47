/*
 * Loads the combo settings and hands out a checked copy, or null when the record is missing or has
 * no levels. A caller that gets a result can rely on at least one level and a minimum multiplier
 * that names an existing one.
 */
#include "game/gameplay/GameplayComboBonusConfiguration.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/resources/Resources.h"

namespace Code {

bool GameplayComboBonusConfiguration::Validate(GameplayComboBonusConfiguration& configuration,
                                               const std::string& source) {
    const int count = static_cast<int>(configuration.multipliersSettings.size());
    if (count == 0) {
        Engine::Debug::LogError(fmt::format("GameplayComboBonusConfiguration {}: no multiplier level", source));
        return false;
    }
    // The early return above keeps the range valid, as clamp needs 1 <= count. With 4 levels, 0
    // becomes 1 and 9 becomes 4.
    const int clamped = std::clamp(configuration.minMultiplierValue, 1, count);
    if (clamped != configuration.minMultiplierValue) {
        Engine::Debug::LogWarning(fmt::format(
            "GameplayComboBonusConfiguration {}: minMultiplierValue {} is outside 1..{}; {} is used", source,
            configuration.minMultiplierValue, count, clamped));
        configuration.minMultiplierValue = clamped;
    }
    return true;
}

std::shared_ptr<const GameplayComboBonusConfiguration> GameplayComboBonusConfiguration::Load(const std::string& path) {
    auto loaded = Engine::Resources::Load<GameplayComboBonusConfiguration>(path);
    if (!loaded) {
        Engine::Debug::LogError(fmt::format("GameplayComboBonusConfiguration {} is missing", path));
        return nullptr;
    }
    // The correction is made on a copy, so the loaded object keeps its authored value.
    auto checked = std::make_shared<GameplayComboBonusConfiguration>(*loaded);
    if (!Validate(*checked, path)) return nullptr;
    return checked;
}

}  // namespace Code
