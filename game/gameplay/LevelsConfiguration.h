#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/LevelSettings.h"

namespace Code {

// One finish variant: the delivery box, the jar, the final shape and the paper under it
// (template paths; none where a variant has no such part).
struct FinishShapeSettings {
    FinishShapeType finishShapeType = FinishShapeType::Default;
    LevelAsset::DeliveredObjectType typeOfDeliveredObject = LevelAsset::DeliveredObjectType::None;
    Engine::AssetRef<Engine::Template> finishAnimationObject;
    Engine::AssetRef<Engine::Template> finishJar;
    Engine::AssetRef<Engine::Template> finishShape;
    Engine::AssetRef<Engine::Template> paperFinishShape;
};
CREAMLINE_SETTINGS_RECORD(FinishShapeSettings, finishShapeType, typeOfDeliveredObject, finishAnimationObject,
                          finishJar, finishShape, paperFinishShape)

// Every level in play order with the shapes they share, loaded from kPath. Read on the main
// thread.
struct LevelsConfiguration {
    static constexpr const char* kPath = "Configs/LevelsConfiguration/LevelsConfiguration";

    // Index into levels from which play repeats after the first pass.
    int indexAfterReset = 0;
    // Obstacle hits allowed in a level; the next one is fatal.
    int obstaclesForFailed = 0;
    Engine::AssetRef<Engine::Template> obstacleShape;
    Engine::AssetRef<Engine::Template> feverStartShape;
    std::vector<FinishShapeSettings> finishShapeSettingsList;
    std::vector<Engine::AssetRef<Engine::Template>> feverShapes;
    std::vector<LevelSettings> levels;
};
CREAMLINE_SETTINGS_RECORD(LevelsConfiguration, indexAfterReset, obstaclesForFailed, obstacleShape, feverStartShape,
                          finishShapeSettingsList, feverShapes, levels)

}  // namespace Code
