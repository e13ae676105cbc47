#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

// One multiplier level of the combo bonus: its label, the progress at which it gives way to the
// next level, its progress-bar colour and the game speed scale it sets.
struct MultipliersSettings {
    std::string key;
    float targetProgressValue = 0.0f;
    Engine::Color colorForProgressBar = Engine::Color::white;
    float timeScale = 1.0f;
};
CREAMLINE_SETTINGS_RECORD(MultipliersSettings, key, targetProgressValue, colorForProgressBar, timeScale)

// The combo bonus's tuning, an authored settings asset (kPath) referenced by the combo view.
// Levels are listed lowest first with rising targets. Load checks it: a list without levels is
// an error (no configuration), and a starting level outside 1..count is clamped into range;
// both are logged. Read on the main thread.
struct GameplayComboBonusConfiguration {
    static constexpr const char* kPath = "Configs/GameplayComboBonusConfiguration";

    int scoreIncreaseValue = 0;
    float multiplierProgressIncreaseValue = 0.0f;
    // The starting level, 1-based.
    int minMultiplierValue = 1;
    float increaseScoreDelay = 0.0f;
    float increaseMultiplierProgressDelay = 0.0f;
    float decreaseAtMissing = 0.0f;
    float decreaseAtMissingDelay = 0.0f;
    float decreaseAtObstacles = 0.0f;
    std::vector<MultipliersSettings> multipliersSettings;
    float overflowOffset = 0.0f;
    float failSoundCooldown = 0.0f;

    // The asset at `path`, checked as above; none when it is missing or has no level.
    static std::shared_ptr<const GameplayComboBonusConfiguration> Load(const std::string& path = kPath);
    // Checks a configuration in place as Load does; false when it has no level.
    static bool Validate(GameplayComboBonusConfiguration& configuration, const std::string& source);
};
CREAMLINE_SETTINGS_RECORD(GameplayComboBonusConfiguration, scoreIncreaseValue, multiplierProgressIncreaseValue,
                          minMultiplierValue, increaseScoreDelay, increaseMultiplierProgressDelay, decreaseAtMissing,
                          decreaseAtMissingDelay, decreaseAtObstacles, multipliersSettings, overflowOffset,
                          failSoundCooldown)

}  // namespace Code
