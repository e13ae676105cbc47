#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Template.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "game/gameplay/FinishingFlowConfig.h"
#include "game/shell/RoomConfig.h"

namespace Code {

// The gameplay room's configuration: besides the room's scenes and templates, the key and coin
// a chunk may carry, the filling from which a chunk counts as good, the longest shape by level,
// the finishing settings, the base coins reward and the label above each shape. Read as
// Env.Rooms.CurrentRoom.Config while the gameplay room is current. Main thread only.
struct GameplayRoomConfig : RoomConfig {
    struct ShapeLengthByLevel {
        std::int32_t Level = 0;
        float MaxShapeLength = 0.0f;
    };

    Engine::AssetRef<Engine::Template> ingameKeyTemplate;
    Engine::AssetRef<Engine::Template> ingameCoinTemplate;
    float minFillingForGoodResult = 0.75f;
    std::vector<ShapeLengthByLevel> shapesLengthByLevel;
    Engine::AssetRef<FinishingFlowConfig> finishingFlowConfig;
    std::int32_t baseLevelCoinsReward = 35;
    Engine::AssetRef<Engine::Template> shapeTopTextTemplate;

    // The MaxShapeLength of the first entry for exactly this level; the largest float when none.
    float MaxShapeLengthOnLevel(int level) const;
};
CREAMLINE_SETTINGS_RECORD(GameplayRoomConfig::ShapeLengthByLevel, Level, MaxShapeLength)
CREAMLINE_SETTINGS_RECORD(GameplayRoomConfig, someinfo, scenes, templates, debugPanelOptions, ingameKeyTemplate,
                          ingameCoinTemplate, minFillingForGoodResult, shapesLengthByLevel, finishingFlowConfig,
                          baseLevelCoinsReward, shapeTopTextTemplate)

}  // namespace Code
