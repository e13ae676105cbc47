#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "runtime/Type.h"

namespace Code {

// The settings of one level, in play order in the level configuration: its slots, stars,
// shape choice and finish variant. Shape references name shape templates by path. Read on the
// main thread.
struct StarsSettings {
    int scoreForOneStar = 0;
    int scoreForTwoStars = 0;
    int scoreForThreeStars = 0;
};
CREAMLINE_SETTINGS_RECORD(StarsSettings, scoreForOneStar, scoreForTwoStars, scoreForThreeStars)

// One slot of the tape.
struct ShapesSettings {
    enum class ShapeType : std::int32_t { Base = 0, Obstacle = 1, Fever = 2 };

    ShapeType shapeType = ShapeType::Base;
    bool containsCoin = false;
    bool containsKey = false;
    float positionOffset = 0.0f;  // not used by a Fever slot
};

// The size of a fever zone and the extra offset of its first fever shape.
struct FeverModeSettings {
    int feverShapesCount = 0;
    float firstElementPositionOffset = 0.0f;
};
CREAMLINE_SETTINGS_RECORD(FeverModeSettings, feverShapesCount, firstElementPositionOffset)

// The level's own shapes, nozzle, cream skin and colour schemes (paths of their assets).
struct SpecifiedSettings {
    std::vector<Engine::AssetRef<Engine::Template>> specifiedShapes;
    Engine::AssetRef<Engine::Template> specifiedNozzle;
    Engine::AssetRef<Engine::Template> creamSkinAsset;
    std::vector<std::string> colorSchemes;
};
CREAMLINE_SETTINGS_RECORD(SpecifiedSettings, specifiedShapes, specifiedNozzle, creamSkinAsset, colorSchemes)

// Which finish variant ends a level.
enum class FinishShapeType : std::int32_t { Default = 0, Bathroom = 1, Cleaning = 2, Golden = 3, Pizza = 4 };

struct LevelSettings {
    // An extra (bonus) level: no prize box after it, the extra result screen.
    bool isBonusLevel = false;
    bool useSpecifiedShapes = false;
    bool useSpecifiedCream = false;
    bool useSpecifiedNozzle = false;
    bool useSpecifiedBackground = false;
    // Gap added between consecutive single shapes outside a fever zone.
    float objectsPositionOffset = 0.0f;
    // Extra shapes in a group: whole numbers from x (included) to y (excluded).
    Engine::Vector2 shapesGroupCount;
    // Owned shapes whose length lies in [x, y] may appear.
    Engine::Vector2 lengthRange;
    StarsSettings starsSettings;
    std::vector<ShapesSettings> shapesList;
    FinishShapeType finishShapeType = FinishShapeType::Default;
    FeverModeSettings feverModeSettings;
    SpecifiedSettings specifiedSettings;
};

}  // namespace Code

CREAMLINE_DECLARE_TYPE(Code::ShapesSettings::ShapeType);
CREAMLINE_DECLARE_TYPE(Code::FinishShapeType);

namespace Code {
CREAMLINE_SETTINGS_RECORD(ShapesSettings, shapeType, containsCoin, containsKey, positionOffset)
CREAMLINE_SETTINGS_RECORD(LevelSettings, isBonusLevel, useSpecifiedShapes, useSpecifiedCream, useSpecifiedNozzle,
                          useSpecifiedBackground, objectsPositionOffset, shapesGroupCount, lengthRange,
                          starsSettings, shapesList, finishShapeType, feverModeSettings, specifiedSettings)
}  // namespace Code
