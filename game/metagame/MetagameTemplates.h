#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/resources/SettingsRecord.h"

namespace Engine {
class Template;
}

namespace Code {

// One slot of the interior: the subcategory its marker carries and the marker's place.
struct InteriorSlotData {
    std::string subcategory;
    Engine::Vector3 position;
    Engine::Vector3 rotation;
};
CREAMLINE_SETTINGS_RECORD(InteriorSlotData, subcategory, position, rotation)

// The settings asset of the sweet-shop scene (Resources/Rooms/MetagameRoom/MetagameScene.json):
// the interior's slots, where the camera, the two characters, the bubbles' pivots and the two
// billboards stand, and the delivery box's default colours.
struct MetagameSceneData {
    std::vector<InteriorSlotData> slots;
    Engine::Vector3 cameraPosition{0.0f, 4.0f, -8.0f};
    Engine::Vector3 cameraRotation{20.0f, 0.0f, 0.0f};
    Engine::Vector3 clientPosition{-1.5f, 0.0f, 1.0f};
    Engine::Vector3 barmanPosition{1.5f, 0.0f, 2.5f};
    Engine::Vector3 clientBubblePivot{-1.5f, 2.4f, 1.0f};
    Engine::Vector3 piggyBubblePivot{2.5f, 1.2f, 0.5f};
    Engine::Vector3 videoBillboardPosition{-3.0f, 2.5f, 4.0f};
    Engine::Vector3 bannerBillboardPosition{3.0f, 2.5f, 4.0f};
};
CREAMLINE_SETTINGS_RECORD(MetagameSceneData, slots, cameraPosition, cameraRotation, clientPosition, barmanPosition,
                          clientBubblePivot, piggyBubblePivot, videoBillboardPosition, bannerBillboardPosition)

// The settings asset of an interior object's template (Resources/Content/Interior/Templates/<name>.json):
// its mesh's size, the squash pivot and curves, and whether it carries an effect.
struct InteriorObjectData {
    Engine::Vector3 meshSize{1.0f, 1.0f, 1.0f};
    Engine::Vector3 pivot;
    Engine::AnimationCurve CreatingScaleCurve;
    Engine::AnimationCurve DestroyScaleCurve;
    bool hasFX = true;
};
CREAMLINE_SETTINGS_RECORD(InteriorObjectData, meshSize, pivot, CreatingScaleCurve, DestroyScaleCurve, hasFX)

// The metagame room's scene and templates: the scene "MetagameScene" (controller, interior with a
// marker a slot, camera, pivots, client and barman with their looks and delivery boxes, the two
// billboards' objects), the main screen "Metagame/MetagameScreen" and the interior upgrade box.
// Interior object templates are made the first time a slot asks for one, from the settings asset
// at the item's template path. A missing asset is logged and its template builds with defaults.
// Call after every engine reset; main thread.
struct MetagameTemplates {
    static constexpr const char* kScene = "MetagameScene";
    static constexpr const char* kSceneData = "Rooms/MetagameRoom/MetagameScene";
    static constexpr const char* kScreen = "Metagame/MetagameScreen";
    static constexpr const char* kInteriorUpgradeBox = "UI/Boxes/InteriorUpgradeBox";

    static void Register();
    // The template at `path`, registered from its InteriorObjectData asset when there is none
    // yet; none without either.
    static std::shared_ptr<const Engine::Template> InteriorTemplate(const std::string& path);
};

}  // namespace Code
