#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/resources/SettingsRecord.h"
#include "game/shell/ContentAsset.h"

namespace Code {

// One tab of the shop as authored: its asset type and the localization key of its title.
struct ShopTabLook {
    ContentAsset::AssetType assetsType = ContentAsset::AssetType::None;
    std::string title;
};
CREAMLINE_SETTINGS_RECORD(ShopTabLook, assetsType, title)

// The tunable values of the shop box's template, read from the settings asset at the template's
// path ("UI/Boxes/ShopBox"); a missing asset is logged and the defaults below hold.
struct ShopLook {
    std::vector<ShopTabLook> tabs = {{ContentAsset::AssetType::Valve, "valves"},
                                     {ContentAsset::AssetType::CreamSkin, "creams"},
                                     {ContentAsset::AssetType::Confiture, "jams"},
                                     {ContentAsset::AssetType::Shape, "desserts"}};
    ContentAsset::AssetType initialTabType = ContentAsset::AssetType::Valve;
    std::vector<ContentAsset::AssetType> bannedOpenningTypes = {ContentAsset::AssetType::Shape};
    // The visible area of a tab and the rect a page fills.
    Engine::Vector2 tabSize{900, 1100};
    Engine::Vector2 pageSize{860, 1100};
    // A page's grid.
    int columnsNum = 3;
    int rowsNum = 3;
    Engine::Vector2 cellSize{260, 300};
    Engine::Vector2 minimalSpacing{10, 10};
    Engine::Vector2 maximalSpacing{60, 60};
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float scaleDuration = 0.3f;
    float delayBetweenItems = 0.1f;
    // A cell's highlight when its item appears.
    Engine::AnimationCurve highlightItemCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float highlightTargetScale = 1.2f;
    float highlightDuration = 0.5f;
    // Paging.
    float nextItemOffset = 10.0f;
    float scrollMaxBorderOffset = 200.0f;
    float maxSwipeTimeForPageChange = 0.1f;
    float minSwipeDistanceToPageChange = 40.0f;
    Engine::AnimationCurve snappingCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float snappingCellTime = 1.0f;
    float maxSpeedForSnapping = 50.0f;
    float showItemScrollDuration = 1.0f;
};
CREAMLINE_SETTINGS_RECORD(ShopLook, tabs, initialTabType, bannedOpenningTypes, tabSize, pageSize, columnsNum, rowsNum,
                          cellSize, minimalSpacing, maximalSpacing, scaleCurve, scaleDuration, delayBetweenItems,
                          highlightItemCurve, highlightTargetScale, highlightDuration, nextItemOffset,
                          scrollMaxBorderOffset, maxSwipeTimeForPageChange, minSwipeDistanceToPageChange,
                          snappingCurve, snappingCellTime, maxSpeedForSnapping, showItemScrollDuration)

}  // namespace Code
