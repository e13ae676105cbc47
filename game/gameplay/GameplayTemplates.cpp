/*
 * Assembles the gameplay screen, scene, items and levels in code, in place of authored prefabs.
 * Register ties each template path to a builder, and a builder fills the root object it is handed
 * with children and components and then wires their references. The data for scenes, items and
 * levels is read by path when the builder runs, not at registration. Builders also look up other
 * templates, the options panel and the tape segment, which must be registered by then. The fields
 * set here are the ones that GameplayRoomUI and GameplayController work from.
 */
#include "game/gameplay/GameplayTemplates.h"

#include <memory>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CamShake.h"
#include "game/gameplay/CoinsBoxProgressController.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/FeverUIHelper.h"
#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/GameplayComboBonusView.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/FinishingTemplates.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/gameplay/GameplayRoomUI.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/LevelTemplateData.h"
#include "game/gameplay/NozzleTemplate.h"
#include "game/gameplay/SceneVisual.h"
#include "game/gameplay/ShapeGenerator.h"
#include "game/gameplay/SpeedFXController.h"
#include "game/gameplay/SupplyAnimation.h"
#include "game/gameplay/TemplateSettings.h"
#include "game/gameplay/Valve.h"
#include "game/metagame/CoinsFlightController.h"
#include "game/metagame/MetagameBoxTemplates.h"
#include "game/metagame/OptionsPanel.h"
#include "game/metagame/OptionsPanelTemplate.h"
#include "game/shell/CustomButton.h"
#include "game/shell/ProgressBarController.h"

namespace Code {
namespace {

// Callers dereference the result at once, so they rely on a non-null pointer. The second argument
// names this code to the loader.
template <typename T>
std::shared_ptr<const T> Settings(const std::string& path) {
    return TemplateSettings<T>(path, "GameplayTemplates");
}

Engine::GameObject* Child(const char* name, Engine::Transform* parent) {
    return Engine::GameObject::Create(name, parent);
}

// Shared by the tape segment, the key and the coin. An empty name keeps the root's own name, and
// data without a tag ends the work there, leaving the object with no gameplay layer and no
// collider.
void BuildItem(Engine::GameObject& root, const GameplayItemData& data) {
    if (!data.name.empty()) root.SetName(data.name);
    if (data.tag.empty()) return;
    root.SetTag(data.tag);
    root.SetLayer(GameplayLayers::Name());
    auto* box = root.AddComponent<Engine::BoxCollider>();
    box->SetCenter(data.center);
    box->SetSize(data.size);
}

Engine::RectTransform* FullScreen(const char* name, Engine::Transform* parent) {
    // Created with a RectTransform from the start, which is what makes the cast on the next line
    // valid.
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* rect = static_cast<Engine::RectTransform*>(object->transform());
    // Anchors at the parent's two corners with no extra size make the rect match its parent at any
    // resolution.
    rect->SetAnchorMin(Engine::Vector2::zero);
    rect->SetAnchorMax(Engine::Vector2::one);
    rect->SetSizeDelta(Engine::Vector2::zero);
    rect->SetAnchoredPosition(Engine::Vector2::zero);
    return rect;
}

// A rect over the part of its parent between the two anchors.
Engine::RectTransform* Band(const char* name, Engine::Transform* parent, Engine::Vector2 from, Engine::Vector2 to) {
    // The zero size and offset from FullScreen remain, so the edges fall exactly on the new
    // anchors. In a parent 1000 wide and 2000 high, the level label's band from (0.3, 0.92) to
    // (0.7, 0.98) spans 300 to 700 across and 1840 to 1960 up.
    Engine::RectTransform* rect = FullScreen(name, parent);
    rect->SetAnchorMin(from);
    rect->SetAnchorMax(to);
    return rect;
}

// A graphic that lets presses through to the press area under it.
template <class G>
G* Quiet(G* graphic) {
    graphic->SetRaycastTarget(false);
    return graphic;
}

// The image gives the button an area to be pressed on, so it stays a raycast target, unlike the
// graphics passed through Quiet.
Engine::Button* PanelButton(Engine::RectTransform* rect) {
    rect->gameObject()->AddComponent<Engine::Image>();
    return rect->gameObject()->AddComponent<Engine::Button>();
}

// The piggy-bank bar: its fill, the full icon, the "+N" label, the coins' origin and flight.
CoinsBoxProgressController* BuildPiggyBar(Engine::GameObject& root) {
    auto* piggy = root.AddComponent<CoinsBoxProgressController>();
    piggy->canvasGroup = root.AddComponent<Engine::CanvasGroup>();
    piggy->mainRoot = root.transform();
    auto* fill = Quiet(FullScreen("Fill", root.transform())->gameObject()->AddComponent<Engine::Image>());
    fill->SetFillAmount(0.0f);
    piggy->progressBar = fill;
    Engine::GameObject* full = FullScreen("NewIcon", root.transform())->gameObject();
    piggy->newIcon = Quiet(full->AddComponent<Engine::Image>());
    // Starts hidden, as the bar starts empty.
    full->SetActive(false);
    piggy->shouldHightlightFull = true;
    piggy->rewardLabel = Quiet(FullScreen("Reward", root.transform())->gameObject()->AddComponent<Engine::Text>());
    piggy->simpleCoinsOrigin = FullScreen("CoinsOrigin", root.transform());
    piggy->sparks = FullScreen("Sparks", root.transform())->gameObject()->AddComponent<Engine::ParticleSystem>();
    auto* flight = FullScreen("CoinsFlight", root.transform())->gameObject()->AddComponent<CoinsFlightController>();
    flight->coinPrefab = Engine::AssetRef<Engine::Template>(MetagameBoxTemplates::kFlyingCoin);
    // The coins fly to the fill image, so the flight can be wired only after the fill exists.
    flight->targetRoot = fill->transform();
    piggy->flightController = flight;
    return piggy;
}

void BuildScreen(Engine::GameObject& root) {
    // Input needs one event system. One left by another room is used as it is; otherwise the
    // screen makes its own under its root, and it goes away with the screen.
    if (!Engine::EventSystem::Exists()) Child("EventSystem", root.transform())->AddComponent<Engine::EventSystem>();
    Engine::GameObject* canvasObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas", root.transform());
    canvasObject->AddComponent<Engine::Canvas>();
    auto* ui = root.AddComponent<GameplayRoomUI>();
    // Made first among the canvas children, so what follows lies above it. The options and quit
    // buttons take their own presses, and a press that meets no raycast target above falls through
    // to this area.
    Engine::RectTransform* area = FullScreen("PressArea", canvasObject->transform());
    // Without a graphic the area would have nothing for a press to hit.
    area->gameObject()->AddComponent<Engine::Image>();
    ui->_backgroundButton = area->gameObject()->AddComponent<CustomButton>();
    Engine::RectTransform* panel = FullScreen("GamePanel", canvasObject->transform());
    // Hidden until GameplayRoomUI::Press starts the level, and with it the label, the progress
    // bar, both buttons and the piggy bar that are built under it.
    panel->gameObject()->SetActive(false);
    ui->_gamePanel = panel->gameObject();
    Engine::RectTransform* hints = FullScreen("HoldTo", canvasObject->transform());
    ui->_holdToRoot = hints;
    ui->_holdToPlayLabel = FullScreen("HoldToPlay", hints);
    // The hints lie over the press area and let its presses through.
    ui->_holdToDecorateLabel = Quiet(FullScreen("HoldToDecorate", hints)->gameObject()->AddComponent<Engine::Text>());
    auto* combo = FullScreen("ComboBonus", canvasObject->transform())->gameObject()->AddComponent<GameplayComboBonusView>();
    // Given to the view here, as the configuration is loaded in code and not set by an editor.
    combo->comboBonusConfiguration = GameplayComboBonusConfiguration::Load();
    ui->comboBonusView = combo;
    ui->feverUI = FullScreen("Fever", canvasObject->transform())->gameObject()->AddComponent<FeverUIHelper>();

    ui->_level = Quiet(Band("Level", panel, {0.3f, 0.92f}, {0.7f, 0.98f})->gameObject()->AddComponent<Engine::Text>());
    Engine::RectTransform* progress = Band("Progress", panel, {0.2f, 0.86f}, {0.8f, 0.9f});
    auto* bar = progress->gameObject()->AddComponent<ProgressBarController>();
    bar->icon = Quiet(FullScreen("Icon", progress)->gameObject()->AddComponent<Engine::Image>());
    auto* fill = Quiet(FullScreen("Fill", progress)->gameObject()->AddComponent<Engine::Image>());
    fill->SetFillAmount(0.0f);
    // The bar controller and the screen share this one image: the screen colours it at its start
    // and sets its fill amount during play.
    bar->fill = fill;
    ui->_progressBarController = bar;
    ui->_progressFill = fill;
    ui->_optionsButton = PanelButton(Band("OptionsButton", panel, {0.02f, 0.92f}, {0.14f, 0.98f}));
    ui->_quitButton = PanelButton(Band("QuitButton", panel, {0.86f, 0.92f}, {0.98f, 0.98f}));
    ui->_coinsBoxProgressController =
        BuildPiggyBar(*Band("PiggyBar", panel, {0.02f, 0.8f}, {0.3f, 0.85f})->gameObject());
    // The options panel hides itself when made.
    if (auto source = Engine::Templates::Find(OptionsPanelTemplate::kPath)) {
        // Made last, so the panel lies over the rest of the canvas. If the template is missing or
        // makes no object, _optionsPanel stays empty and ShowOptions logs instead of opening it.
        if (Engine::GameObject* options = Engine::Object::Instantiate(*source, canvasObject->transform()))
            ui->_optionsPanel = options->GetComponent<OptionsPanel>();
    } else {
        Engine::Debug::LogError(std::string("GameplayTemplates: no options panel template at '") +
                                OptionsPanelTemplate::kPath + "'");
    }
}

void BuildScene(Engine::GameObject& root, const GameplaySceneData& data) {
    Engine::Transform* top = root.transform();
    Engine::GameObject* conveyorObject = Child("Conveyor", top);
    auto* conveyor = conveyorObject->AddComponent<Conveyor>();
    conveyor->_tape = Child("Tape", conveyorObject->transform())->transform();
    // Resolved through the registry by the path in the scene data, so the segment must be
    // registered before a scene is built. A wrong path is logged and the rest of the scene is
    // still built.
    conveyor->_tapeSegment = Engine::Templates::Find(data.tapeSegment);
    if (!conveyor->_tapeSegment)
        Engine::Debug::LogError("GameplayTemplates: the gameplay scene names no registered tape segment '" +
                                data.tapeSegment + "'");
    conveyor->Speed = data.conveyorSpeed;
    conveyor->baseLineColor = data.baseLineColor;
    conveyor->feverLineColor = data.feverLineColor;

    Engine::GameObject* nozzleRoot = Child("Nozzle", top);
    // The nozzle, its emitter and press animation from the authored nozzle values.
    Valve* valve = NozzleTemplate::Build(*nozzleRoot);

    Engine::GameObject* rig = Child("CameraRig", top);
    // The position goes on the rig and the rotation on the camera beneath it, so the rig can be
    // moved without changing the camera's own angle.
    rig->transform()->SetLocalPosition(data.cameraRigPosition);
    auto* visual = rig->AddComponent<SceneVisual>();
    visual->LoadSettings();
    Engine::GameObject* cameraObject = Child("Camera", rig->transform());
    cameraObject->transform()->SetLocalRotation(Engine::Quaternion::Euler(data.cameraRotation));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    auto* shake = cameraObject->AddComponent<CamShake>();

    // Added once the conveyor, nozzle and camera exist, so that each reference below can point to
    // a finished part.
    auto* controller = root.AddComponent<GameplayController>();
    controller->Conveyour = conveyor;
    controller->Valve = valve;
    controller->SceneVisual = visual;
    controller->Camera = camera;
    controller->_camShake = shake;
    controller->spawnPoint = Child("SpawnPoint", top)->transform();
    controller->speedParticles = Child("SpeedParticles", top);
    controller->keyShineEffectRoot = Child("KeyShine", top)->transform();
    controller->coinShineEffectRoot = Child("CoinShine", top)->transform();
    controller->transparentOutlinePlatform = Child("OutlinePlatform", top);
    // One object serves two references: its transform is the confetti root and its particle system
    // is the effect.
    Engine::GameObject* confetti = Child("KeyConfetti", top);
    controller->keyConfettiRoot = confetti->transform();
    controller->keyConfettiEffect = confetti->AddComponent<Engine::ParticleSystem>();
    auto* speedLines = Child("SpeedLines", top)->AddComponent<SpeedFXController>();
    speedLines->LoadSettings();
    controller->speedFXController = speedLines;
    controller->negativeEmojiCoolDown = data.negativeEmojiCoolDown;
}

void BuildLevel(Engine::GameObject& root, const LevelTemplateData& data) {
    auto* generator = root.AddComponent<ShapeGenerator>();
    // Only the path is stored; the shape itself is not loaded here.
    generator->preFinalTemplatePath = data.preFinalShape.Path();
    auto* level = root.AddComponent<LevelAsset>();
    // The level takes the name of its root object, so renaming the root before this point renames
    // the level.
    level->Name = root.name();
    // A copy of its own, because the data is borrowed from the settings pointer, which may be
    // released as soon as the builder returns.
    level->levelBalanceData = std::make_shared<const LevelBalanceData>(data.levelBalanceData);
    level->Generator = generator;
}

}  // namespace

// Has to run before anything asks for these paths. The finishing templates are registered along
// with them.
void GameplayTemplates::Register() {
    // The return value is dropped; the call asks for the layer before any item builder needs it.
    GameplayLayers::Name();
    Engine::Templates::Register(kScreen, [](Engine::GameObject& root) { BuildScreen(root); });
    // The settings pointer is a temporary that lives until BuildScene returns, so the reference
    // passed in stays valid for the whole build.
    Engine::Templates::Register(kScene, [](Engine::GameObject& root) {
        BuildScene(root, *Settings<GameplaySceneData>(kScene));
    });
    for (const char* item : {kTapeSegment, kKey, kCoin}) {
        // The lambda captures this string by value, so each of the three builders keeps its own
        // path after the loop has moved on.
        const std::string path = item;
        Engine::Templates::Register(path, [path](Engine::GameObject& root) {
            BuildItem(root, *Settings<GameplayItemData>(path));
        });
    }
    // A level item whose asset path is not registered here has no template to be played from, so a
    // new level needs its own call.
    RegisterLevel("Levels/TutorialLevel");
    RegisterLevel("Levels/CommonLevel");
    FinishingTemplates::Register();
}

// The callers pass a temporary string made from a literal, so the builder captures a copy that
// lasts as long as the registration.
void GameplayTemplates::RegisterLevel(const std::string& path) {
    Engine::Templates::Register(path, [path](Engine::GameObject& root) {
        BuildLevel(root, *Settings<LevelTemplateData>(path));
    });
}

}  // namespace Code
