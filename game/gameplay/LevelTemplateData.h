#pragma once

#include "engine/core/Template.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "game/gameplay/LevelBalanceData.h"

namespace Code {

// The settings asset of a level template (Resources/Levels/<name>.json): its balance record and
// the shape laid before the final one.
struct LevelTemplateData {
    LevelBalanceData levelBalanceData;
    Engine::AssetRef<Engine::Template> preFinalShape;
};
CREAMLINE_SETTINGS_RECORD(LevelTemplateData, levelBalanceData, preFinalShape)

}  // namespace Code
