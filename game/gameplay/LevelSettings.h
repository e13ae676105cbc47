#pragma once

#include "engine/resources/SettingsRecord.h"

namespace Code {

// The settings of one level, in play order in the level configuration.
struct LevelSettings {
    // An extra (bonus) level: no prize box after it, the extra result screen.
    bool isBonusLevel = false;
};
CREAMLINE_SETTINGS_RECORD(LevelSettings, isBonusLevel)

}  // namespace Code
