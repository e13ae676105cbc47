/*
 * Builds and drives the end of one level for tests. SetUp writes shape files into a temporary
 * resource root, fills a content library, creates the environment and swaps in recording or fake
 * services. Make reads the level index, box settings and configuration that a test has prepared by
 * then, so those changes come first. After that, Reach, PlayToTheJar and the touch helpers push
 * the controller through its states without waiting for a real tape. Results gather in finishes,
 * completions and the message box journal, and TearDown resets the global state the next test
 * would inherit.
 */
#include "tests/game/gameplay/FinishingFixture.h"

#include <fmt/format.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "framework/core/locator/Services.h"
#include "game/gameplay/ConfitureAsset.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/FinalJar.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/gameplay/SceneVisual.h"
#include "game/gameplay/ShapeGenerator.h"
#include "game/gameplay/SupplyAnimation.h"
#include "game/shell/BalanceData.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/UIConfig.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "services/ads_analytics/Analytics.h"
#include "services/ads_analytics/AttributionAnalyticsServiceImplementor.h"
#include "services/ads_analytics/AttributionConsent.h"
#include "services/ads_analytics/QxAttributionSettings.h"
#include "tests/support/ContentLibraryFixture.h"
#include "tests/support/RecordingMessageBoxes.h"

namespace Testing {

using AssetType = Code::ContentAsset::AssetType;

namespace {

// Writes a shape with a base collider along its full length and, for a non-empty tag, a narrow
// tagged one in the middle. With length 1.5 the base is 1.5 wide and reaches from y 0 to 0.5,
// while the tagged box is 0.2 wide and reaches y 1, so it stands clear of the base. The tag must
// not be null, because its first character is read.
void AddShape(const std::filesystem::path& root, const std::string& path, float length, const char* type,
              const char* tag) {
    nlohmann::json colliders = {
        {{"center", {{"x", 0}, {"y", 0.25}, {"z", 0}}}, {"size", {{"x", length}, {"y", 0.5}, {"z", 1}}}}};
    if (*tag != '\0')
        colliders.push_back(
            {{"center", {{"x", 0}, {"y", 0.5}, {"z", 0}}}, {"size", {{"x", 0.2}, {"y", 1}, {"z", 1}}}, {"tag", tag}});
    const nlohmann::json data = {{"lengthSize", length}, {"selfType", type}, {"colliders", colliders}};
    // The folder has to exist already, since a file stream creates none and would fail silently.
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(root / "Resources" / (path + ".json")) << data.dump();
}

}  // namespace

void FinishingFixture::SetUp() {
    StarterFixture::SetUp();
    // The active flag is static and outlives a controller, so it is reset both here and in
    // TearDown.
    Code::GameplayController::ResetGameplayActive();
    previousRoot_ = Engine::Resources::Root();
    // A parameterised test has a slash in its name, so this path can be nested; create_directories
    // makes the levels in between.
    root_ = std::filesystem::temp_directory_path() /
            ("creamline-finishing-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "Resources" / "Test");
    Engine::Resources::SetRoot(root_);
    // Make refers to these three paths: the cake is the generator's ordinary shape, and the other
    // two carry the tags that PlayToTheJar sends.
    AddShape(root_, "Test/Cake", 1.0f, "None", "");
    AddShape(root_, "Test/PreFinal", 1.5f, "Shape", "prefinish");
    AddShape(root_, "Test/Final", 2.0f, "FinalObject", "complete");

    Tarv::Analytics* facade = MakeFacade();
    facade->OnEventSent().Add(System::Action<const std::string&, const Modules::General::Abstraction::ObjectMap&>(
        [this](const std::string& name, const Modules::General::Abstraction::ObjectMap& data) {
            // Other events pass through the same facade and are dropped here. A number missing
            // from the report prints as -1, so it can't pass for a real zero.
            if (name != "level_finish") return;
            finishes.push_back(fmt::format("{} stars={} mistakes={} progress={} reward={}",
                                           data.value("result", std::string()), data.value("stars", -1),
                                           data.value("mistakes", -1), data.value("progress", -1),
                                           data.value("soft_reward", -1)));
        }));

    // Two jams to win; the player owns the start data.
    const std::vector<LibraryEntry> entries = {
        {"/Jams/choco", "choco", AssetType::Confiture, 0},
        {"/Jams/honey", "honey", AssetType::Confiture, 1},
    };
    RegisterContentLibrary(config->GetContentLibraryPath(), entries);
    const Code::ContentManager paths(config->GetContentLibraryPath());
    for (const auto& element : paths.Library().Elements) {
        Engine::GameObject* object = Engine::GameObject::Create(element.Info.Name);
        Code::ContentAsset* asset = object->AddComponent<Code::ConfitureAsset>();
        asset->Name = element.Info.Name;
        const std::string templatePath = "Templates/" + element.Info.Name;
        // The aliasing constructor with an empty owner gives a pointer that never deletes the
        // asset. The component belongs to its game object, and a second owner would free it twice.
        Engine::Resources::Add(templatePath, std::shared_ptr<Code::ContentAsset>(std::shared_ptr<void>(), asset));
        Engine::Resources::Load<Code::ContentItem>(paths.ItemPath(element))->Asset =
            Engine::AssetRef<Code::ContentAsset>(templatePath);
    }

    Code::Env::Create(config);
    Code::Env* env = Code::Env::Instance();
    // A borrowed pointer: the environment owns the inventory, so this is valid only while that
    // environment lives.
    inventory = env->Inventory.get();
    sound = std::make_shared<RecordingSoundHelper>();
    env->Sound = sound;
    ads = std::make_shared<FakeAdvertisingManager>();
    // Registered under the interface, while the ads field keeps the concrete fake so that tests
    // can set placements on it.
    Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManager,
                                                       FakeAdvertisingManager>(ads);
    auto ui = std::make_shared<Code::UIConfig>();
    for (const std::string& path : RecordingMessageBoxes::RegisterTemplates()) ui->messageBoxes.emplace_back(path);
    env->UI->Messages = std::make_shared<Code::UIMessages>(ui);
    // The journal is static, so lines from an earlier test would otherwise show up in BoxesShown.
    RecordingMessageBoxes::Journal().clear();
    // Tests tune this same object through the balance field after SetUp, for example its
    // lotteryFrequency.
    balance = std::make_shared<Code::BalanceData>();
    Code::BalanceDataProvider::Create(balance);

    configuration = std::make_shared<Code::LevelsConfiguration>();
    Code::LevelSettings level;
    level.lengthRange = Engine::Vector2(0.0f, 10.0f);
    level.shapesList.push_back({Code::ShapesSettings::ShapeType::Base, false, false, 0.0f});
    level.starsSettings = {100, 200, 300};
    configuration->levels = {level};
}

// Undoes SetUp roughly in reverse. The old resource root is restored before the temporary one is
// deleted, so the engine never points at a missing folder, and the base fixture goes last because
// it was set up first.
void FinishingFixture::TearDown() {
    Code::LevelsGraph::Install(nullptr);
    Code::BalanceDataProvider::Clear();
    Modules::General::Services::Reset();
    Code::GameplayController::ResetGameplayActive();
    Engine::Resources::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
    StarterFixture::TearDown();
}

// A test may call this more than once. The finish settings are replaced rather than appended, and
// conveyor, valve, press and controller then point at the newest scene.
void FinishingFixture::Make(bool withJar) {
    Code::FinishShapeSettings finish;
    finish.finishShape = Engine::AssetRef<Engine::Template>("Test/Final");
    finish.typeOfDeliveredObject = Code::LevelAsset::DeliveredObjectType::MetallicBox;
    finish.finishAnimationObject = Engine::AssetRef<Engine::Template>("Test/Box");
    if (withJar) finish.finishJar = Engine::AssetRef<Engine::Template>("Test/Jar");
    configuration->finishShapeSettingsList = {finish};
    // The fail box test relies on this: it expects a single obstacle hit to reach ShowFailBox.
    configuration->obstaclesForFailed = 0;
    Engine::Templates::Register("Test/Segment", [](Engine::GameObject&) {});
    Engine::Templates::Register("Test/Jar", [](Engine::GameObject& root) { root.AddComponent<Code::FinalJar>(); });
    // Copied so that the builder holds a value instead of this fixture; changing boxType later has
    // no effect until the next Make.
    const Code::FinalAnimatedBox::BoxType type = boxType;
    if (boxBuilder)
        Engine::Templates::Register("Test/Box", boxBuilder);
    else
        Engine::Templates::Register("Test/Box", [type](Engine::GameObject& root) {
            root.AddComponent<Code::FinalAnimatedBox>()->TypeOfBox = type;
        });
    Engine::Templates::Register("Test/Level", [](Engine::GameObject& root) {
        auto* generator = root.AddComponent<Code::ShapeGenerator>();
        generator->preFinalTemplatePath = "Test/PreFinal";
        generator->ownedShapePaths = {"Test/Cake"};
        root.AddComponent<Code::LevelAsset>()->Generator = generator;
    });
    Code::LevelsGraph::Install(std::make_shared<Code::LevelsGraph>(configuration));
    Engine::GameObject* scene = Engine::GameObject::Create("Gameplay");
    conveyor = Engine::GameObject::Create("Conveyor", scene->transform())->AddComponent<Code::Conveyor>();
    conveyor->_tapeSegment = Engine::Templates::Find("Test/Segment");
    Engine::GameObject* nozzle = Engine::GameObject::Create("Valve", scene->transform());
    // At this height the probe in Reach, 0.7 lower, is centred at y 0.5 and spans 0.4 to 0.6.
    nozzle->transform()->SetLocalPosition(Engine::Vector3(0.0f, 1.2f, 0.0f));
    valve = nozzle->AddComponent<RecordingValve>();
    press = Engine::GameObject::Create("Press", nozzle->transform())->AddComponent<Code::SupplyAnimation>();
    Engine::GameObject* rig = Engine::GameObject::Create("CameraRig");
    rig->transform()->SetPosition(Engine::Vector3(0.0f, 3.0f, -6.0f));
    // The controller's references are filled in before CreateScene runs on it.
    controller = scene->AddComponent<FinishingController>();
    controller->Conveyour = conveyor;
    controller->Valve = valve;
    controller->SceneVisual = rig->AddComponent<Code::SceneVisual>();
    controller->spawnPoint = Engine::GameObject::Create("SpawnPoint", scene->transform())->transform();
    controller->CreateScene(Engine::Templates::Find("Test/Level"));
    // Stores the index as it stands while the event is raised. Complete advances it afterwards, so
    // finishing level index 3 records 3, not 4.
    controller->CompleteLevel.Add(System::Action<std::shared_ptr<Code::MetagameRoomContext>>(
        [this](std::shared_ptr<Code::MetagameRoomContext>) { completions.push_back(inventory->CurrentLevelIndex()); }));
    StepFrames(1);
}

// Calls the ray check directly, so no frame passes and nothing else in the scene moves between
// placing the probe and reading it.
void FinishingFixture::Reach(const std::string& tag) {
    Engine::GameObject* probe = Engine::GameObject::Create("probe");
    probe->SetTag(tag);
    probe->SetLayer(Code::GameplayLayers::Name());
    probe->transform()->SetPosition(valve->transform()->position() + Engine::Vector3(0.0f, -0.7f, 0.0f));
    probe->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(0.2f, 0.2f, 1.0f));
    controller->RaycastTheTape();
    // Removed at once rather than at the end of a frame, or the next StepFrames could read the
    // same tag again.
    Engine::Object::DestroyImmediate(probe);
}

void FinishingFixture::PlayToTheJar() {
    controller->StartGame();
    // With a zero scale the tape should not carry shapes under the nozzle, leaving the tags to
    // Reach.
    controller->speedScale = 0.0f;
    Reach("prefinish");
    // Both states are written by hand to skip the supplying between the two tags; the second tag
    // must arrive with them already set.
    controller->State = Code::GameplayController::GameplayState::FinishingSupplying;
    controller->currentValveState = Code::GameplayController::ValveState::FinishingTimelaps;
    Reach("complete");
    StepFrames(2);
}

void FinishingFixture::Touch(bool down) {
    if (down) {
        Engine::Input::SimulateTouchBegin(0, Engine::Vector2(10.0f, 10.0f));
        // Set before the frame is stepped, so that frame sees the touch and the flag together. The
        // release branch leaves the flag alone.
        controller->UserTouchGameplay = true;
        StepFrames(1);
    } else {
        // An ended touch still counts in its last frame.
        Engine::Input::SimulateTouchEnd(0);
        StepFrames(2);
    }
}

// Releasing first makes the press a new one even if a touch was already held. It takes three
// frames, two for the release and one for the press, and leaves the touch down.
void FinishingFixture::PressOnce() {
    Touch(false);
    Touch(true);
}

// Keeps the text before ".Init", so a line starting "LotteryBox.Init" yields "LotteryBox". Other
// journal lines are skipped, and a box shown twice is listed twice, in order.
std::vector<std::string> FinishingFixture::BoxesShown() const {
    std::vector<std::string> shown;
    for (const std::string& line : RecordingMessageBoxes::Journal())
        if (line.find(".Init") != std::string::npos) shown.push_back(line.substr(0, line.find(".Init")));
    return shown;
}

void FinishingFixture::StartAttribution() {
    // Consent is given before Initialize, so the kit starts with it in place.
    Modules::Attribution::AttributionConsent::SetUserConsent(true);
    auto settings = std::make_shared<Modules::Attribution::QxAttributionSettings>();
    settings->devKey = "key";
    settings->appID = "app";
    Modules::Attribution::AttributionAnalyticsServiceImplementor(settings).Initialize();
}

}  // namespace Testing
