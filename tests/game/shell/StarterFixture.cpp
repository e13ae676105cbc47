/*
 * Prepares a closed world for running the game's startup: preferences in memory, resources
 * registered by hand, a private initialization queue and a service factory that records. SetUp
 * first resets the static state that outlives a test, then registers a minimal set of
 * configurations; TearDown detaches the pointers to fixture objects before those objects go.
 * Preference saves and analytics events land in one journal, so a test can check their order
 * against each other, while the starter's steps are kept apart in `stepsSeen`. Tests add what they
 * need on top: a starter, a main scene, an analytics facade or a list of services.
 */
#include "tests/game/shell/StarterFixture.h"

#include <filesystem>
#include <utility>

#include "engine/app/QualitySettings.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Texture2D.h"
#include "framework/core/utilities/ISplashHelper.h"
#include "framework/core/locator/InitializationQueueConfiguration.h"
#include "framework/core/locator/Services.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/shell/BalanceData.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ContentItemsLibrary.h"
#include "game/shell/Env.h"
#include "game/shell/LoaderScreen.h"
#include "game/shell/RoomConfig.h"
#include "game/shell/UIConfig.h"

namespace Testing {

namespace {

using Modules::General::Abstraction::ObjectMap;
using Modules::General::InitializationQueue::InitializationQueueConfiguration;

// Reduces an event to one comparable line, keeping only the fields that matter. With step_name "X"
// and first_start true it gives "technical X first"; a missing first_start counts as false and
// ends in "again". Other events are reduced to their name.
std::string Describe(const std::string& name, const ObjectMap& data) {
    if (name == "technical")
        return "technical " + data.value("step_name", std::string()) +
               (data.value("first_start", false) ? " first" : " again");
    if (name == "level_finish") return "level_finish " + data.value("result", std::string());
    return name;
}

// No splash image, and nothing said about it.
class NoSplash : public Modules::General::Utilities::ISplashHelper {
public:
    Engine::Vector2 SplashSize() const override { return {}; }
    std::shared_ptr<Engine::Texture2D> LoadSplash() override { return nullptr; }
    void UnloadSplash(const std::shared_ptr<Engine::Texture2D>&) override {}
};

}  // namespace

bool JournalPrefsStore::Save() {
    // Noted before the save itself, so the attempt is in the journal whatever the store returns.
    journal_.push_back("save");
    return MemoryPrefsStore::Save();
}

void StarterFixture::SetUp() {
    EngineFixture::SetUp();
    store = std::make_shared<JournalPrefsStore>(journal);
    Engine::Prefs::Install(store);
    Engine::Resources::Reset();
    // Only the assets a test registers: none of the authored files is read.
    Engine::Resources::SetRoot(std::filesystem::temp_directory_path() / "creamline-starter-no-assets");
    InitializationQueueConfiguration::ResetCache();
    Engine::QualitySettings::Reset();
    Engine::SystemInfo::Reset();
    // This state is static and survives from one test to the next within a process, so a leftover
    // environment or level graph would change how the next startup goes.
    Code::Env::Clear();
    Code::Env::continues = 0;
    Code::BalanceDataProvider::Clear();
    Code::LevelsGraph::Install(nullptr);
    Modules::General::Services::Reset();
    queue = std::make_unique<Modules::General::InitializationQueue::InitializationQueue>();
    // The starter gets a bare pointer while the fixture keeps ownership, so the pointer has to be
    // cleared before the queue is destroyed.
    Code::Starter::UseInitializationQueue(queue.get());
    factory = RecordingStartupServiceFactory::Install();

    config = std::make_shared<Code::GlobalConfig>();
    config->initialSceneName = kMainScene;
    config->initialRoomName = "PreloadRoom";
    config->configsResourcePathPrefix = "Configs/";
    config->uiConfigPath = "UI/UI";
    config->configsResourcePathPostfix = "Config";
    config->baseContentLibraryPath = "Content/Library";
    Engine::Resources::Add(Code::GlobalConfig::kResourcePath, config);
    // The paths for the assets below are asked of the configuration, so its fields have to be
    // filled in before this point.
    Engine::Resources::Add(config->GetUIConfigResourcePath(), std::make_shared<Code::UIConfig>());
    Engine::Resources::Add(config->GetContentLibraryPath(), std::make_shared<Code::ContentItemsLibrary>());
    for (const char* room : {"PreloadRoom", "GameplayRoom", "MetagameRoom"})
        Engine::Resources::Add(config->GetRoomConfigResourcePath(room), std::make_shared<Code::RoomConfig>());
    // An empty list still registers a configuration, so the startup finds one that names no
    // services.
    ListServices({});
}

void StarterFixture::TearDown() {
    // The environment goes first, while the services and resources it may use still exist. The
    // factory and the queue pointer are cleared next, so that the starter is not left pointing at
    // the queue freed below.
    Code::Env::Clear();
    Code::Starter::InstallServiceFactory(nullptr);
    Code::Starter::UseInitializationQueue(nullptr);
    Engine::Player::Reset();
    queue.reset();
    Modules::General::Services::Reset();
    InitializationQueueConfiguration::ResetCache();
    Code::BalanceDataProvider::Clear();
    Engine::Resources::Reset();
    Engine::QualitySettings::Reset();
    Engine::SystemInfo::Reset();
    EngineFixture::TearDown();
}

void StarterFixture::ListServices(const std::vector<std::string>& classes) {
    auto configuration = std::make_shared<InitializationQueueConfiguration>();
    for (const std::string& name : classes) configuration->serviceBindings.push_back({name, "", ""});
    // A configuration read earlier stays cached, so without this reset the new list would have no
    // effect. It has to be called before the startup that is meant to see it.
    InitializationQueueConfiguration::ResetCache();
    Engine::Resources::Add("InitializationQueueConfiguration", configuration);
}

Tarv::Analytics* StarterFixture::MakeFacade() {
    auto* facade = Engine::GameObject::Create("Analytics")->AddComponent<Tarv::Analytics>();
    facade->eventsAnalitycs.clear();  // no back end: the journal is the receiver
    // The listener captures the fixture and writes to its journal, so the facade must not send
    // events after the fixture is gone.
    facade->OnEventSent().Add(System::Action<const std::string&, const ObjectMap&>(
        [this](const std::string& name, const ObjectMap& data) { journal.push_back(Describe(name, data)); }));
    return facade;
}

Code::Starter* StarterFixture::MakeStarter(float loaderFade) {
    Engine::GameObject* root = Engine::GameObject::Create("Starter");
    Engine::GameObject* loaderObject = Engine::GameObject::Create("LoaderScreen", root->transform());
    auto* loader = loaderObject->AddComponent<Code::LoaderScreen>();
    loader->loaderImage = Engine::Ref<Engine::RawImage>(
        Engine::GameObject::Create("Splash", loaderObject->transform())->AddComponent<Engine::RawImage>());
    loader->backImage = Engine::Ref<Engine::RawImage>(
        Engine::GameObject::Create("Back", loaderObject->transform())->AddComponent<Engine::RawImage>());
    loader->fadeDuration = loaderFade;
    loader->SetSplashHelper(std::make_shared<NoSplash>());
    // Adding the component comes before its fields are set, so whatever it runs inside
    // AddComponent cannot see the loader, the balance data or the step listener yet.
    auto* starter = root->AddComponent<Code::Starter>();
    starter->loaderScreen = Engine::Ref<Code::LoaderScreen>(loader);
    starter->balanceData = std::make_shared<Code::BalanceData>();
    starter->OnStep().Add(System::Action<const std::string&>([this](const std::string& step) { stepsSeen.push_back(step); }));
    return starter;
}

void StarterFixture::RegisterMainScene() {
    // Loading the scene runs the builder, so a reload brings its own starter, as the shipped scene
    // would. SetUp does not register it; a test that reloads has to ask for it.
    Engine::SceneManager::RegisterScene(kMainScene, [this](Engine::Scene) { MakeStarter(); });
}

std::vector<std::string> StarterFixture::TakeJournal() {
    // Leaves the journal empty, so each call returns only what was added since the last one.
    return std::exchange(journal, {});
}

}  // namespace Testing
