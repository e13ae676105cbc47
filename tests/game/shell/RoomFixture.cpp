/*
 * Builds the surroundings for room tests: two registered journal rooms, a scripted levels graph
 * and an environment whose reload steps are noted beside the rooms' entries and leaves. SetUp
 * installs what lasts for the whole test and ends with Rebuild, which a test may call again for a
 * fresh environment. The registry and the graph are global, so TearDown takes them back.
 */
#include "tests/game/shell/RoomFixture.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/shell/Env.h"
#include "game/shell/RoomConfig.h"
#include "game/shell/RoomManager.h"
#include "game/shell/RoomRegistry.h"
#include "game/shell/SceneManager.h"

namespace Testing {

void JournalRoom::OnEnter(std::shared_ptr<Code::RoomContext> context) {
    // The entry is noted before the hook runs, so whatever a nested switch writes comes after it.
    journal_.push_back("enter " + name_);
    // The context is copied here because the base call below moves it away.
    entered = context;
    Code::Room::OnEnter(std::move(context));
    if (duringEnter) duringEnter();
}

void JournalRoom::OnLeave() {
    Code::Room::OnLeave();
    journal_.push_back("leave " + name_);
    if (duringLeave) duringLeave();
}

void RoomFixture::SetUp() {
    StarterFixture::SetUp();
    graph = std::make_shared<ScriptedLevelsGraph>();
    Code::LevelsGraph::Install(graph);
    config->roomResourcePathPrefix = "Rooms/";
    for (const char* name : {"RoomA", "RoomB"}) {
        auto roomConfig = std::make_shared<Code::RoomConfig>();
        roomConfig->templates.emplace_back(kThing);
        Engine::Resources::Add(config->GetRoomConfigResourcePath(name), roomConfig);
        // The maker captures the fixture and hands out a reference to its journal, so it must be
        // unregistered before the fixture goes.
        Code::RoomRegistry::Register(name,
                                     [this, name] { return std::make_shared<JournalRoom>(name, rooms); });
    }
    Rebuild();
}

void RoomFixture::Rebuild() {
    Code::Env::Clear();
    Engine::Player::Reset();
    // Emptied after the old environment is cleared, so that anything its rooms write while ending
    // does not reach the next case.
    rooms.clear();
    MakeFacade();
    Engine::Templates::Register(kThing, [](Engine::GameObject& root) { root.AddComponent<ThingMark>(); });
    RegisterMainScene();
    Code::Env::Create(config);
    // The listener belongs to the scene manager of this environment, so each rebuild has to add it
    // again.
    env().SceneManager->OnStep().Add(System::Action<const std::string&>(
        [this](const std::string& step) { rooms.push_back("step " + step); }));
}

void RoomFixture::TearDown() {
    Code::RoomRegistry::Unregister("RoomA");
    Code::RoomRegistry::Unregister("RoomB");
    Code::LevelsGraph::Install(nullptr);
    StarterFixture::TearDown();
}

Code::Env& RoomFixture::env() {
    return *Code::Env::Instance();
}

std::shared_ptr<JournalRoom> RoomFixture::Room(const std::string& name) {
    // Asking creates the room if needed but does not enter it, so hooks can be set beforehand. A
    // room of another type gives null.
    return std::dynamic_pointer_cast<JournalRoom>(env().Rooms->GetOrCreateRoom(name));
}

int RoomFixture::Things() const {
    return static_cast<int>(Engine::Object::FindObjectsOfType<ThingMark>().size());
}

}  // namespace Testing
