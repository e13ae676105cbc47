#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

// The settings of a level's finishing moves and of its jam and topping effects, referenced by
// the gameplay room's configuration. Read on the main thread.
struct FinishingFlowConfig {
    Engine::AnimationCurve SceneItemsMoveOutGraph;
    Engine::AnimationCurve SceneItemsMoveInGraph;
    Engine::AssetRef<Engine::Material> ConfitureFallingMaterial;
    Engine::AssetRef<Engine::Material> ConfitureMaterial;
    std::vector<Engine::Color> ConfitureColors;
    std::vector<Engine::AssetRef<Engine::Template>> DelitiousMainPieces;
    Engine::Vector3 MainPieceTargetPosition;
    Engine::Vector3 MainPieceTargetRotation;
};
CREAMLINE_SETTINGS_RECORD(FinishingFlowConfig, SceneItemsMoveOutGraph, SceneItemsMoveInGraph, ConfitureFallingMaterial,
                          ConfitureMaterial, ConfitureColors, DelitiousMainPieces, MainPieceTargetPosition,
                          MainPieceTargetRotation)

}  // namespace Code
