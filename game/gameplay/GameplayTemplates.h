#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

// The settings asset of the gameplay scene template (Resources/Rooms/GameplayRoom/GameplayScene.json):
// the tape's segment template and speed and line colours, where the nozzle and the camera rig
// stand, and the grader's cool-down. The scene's tagged colliders lie on the layer "Gameplay".
struct GameplaySceneData {
    std::string tapeSegment;
    float conveyorSpeed = 1.0f;
    Engine::Color baseLineColor = Engine::Color::white;
    Engine::Color feverLineColor = Engine::Color::white;
    Engine::Vector3 nozzlePosition{0.0f, 1.2f, 0.0f};
    Engine::Vector3 cameraRigPosition{0.0f, 3.0f, -6.0f};
    Engine::Vector3 cameraRotation{25.0f, 0.0f, 0.0f};
    float negativeEmojiCoolDown = 2.0f;
};
CREAMLINE_SETTINGS_RECORD(GameplaySceneData, tapeSegment, conveyorSpeed, baseLineColor, feverLineColor, nozzlePosition,
                          cameraRigPosition, cameraRotation, negativeEmojiCoolDown)

// The settings asset of a tape segment, key or coin template: a name and one box collider (its
// tag, centre and size in the object's space).
struct GameplayItemData {
    std::string name;
    std::string tag;
    Engine::Vector3 center;
    Engine::Vector3 size{1.0f, 1.0f, 1.0f};
};
CREAMLINE_SETTINGS_RECORD(GameplayItemData, name, tag, center, size)

// Registers the templates of the gameplay room, each built from the settings asset at its own
// path: the screen, the gameplay scene (controller, tape, nozzle, camera rig), the tape segment,
// the key and coin, and the level templates "Levels/TutorialLevel" and "Levels/CommonLevel"
// (a LevelAsset with its shape generator, from the level's LevelTemplateData), and the finish's
// templates (FinishingTemplates). A missing asset is logged and its template builds with defaults. Call after every engine reset; main thread.
struct GameplayTemplates {
    static constexpr const char* kScreen = "Rooms/GameplayRoom/GameplayScreen";
    static constexpr const char* kScene = "Rooms/GameplayRoom/GameplayScene";
    static constexpr const char* kTapeSegment = "Gameplay/TapeSegment";
    static constexpr const char* kKey = "Gameplay/Items/Key";
    static constexpr const char* kCoin = "Gameplay/Items/Coin";

    static void Register();
    static void RegisterLevel(const std::string& path);
};

}  // namespace Code
