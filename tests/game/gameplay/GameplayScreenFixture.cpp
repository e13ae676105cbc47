/*
 * Puts a gameplay room over the project's own assets and, on request, fills it with the screen,
 * the scene and the tutorial level. MakeRoomCurrent has to run before Build, because it registers
 * the templates that Build looks up and dereferences.
 */
#include "tests/game/gameplay/GameplayScreenFixture.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoomUI.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/metagame/OptionsPanelTemplate.h"
#include "game/shell/Env.h"
#include "game/shell/RoomManager.h"

namespace Testing {

void GameplayScreenFixture::SetUp() {
    RoomFixture::SetUp();
    // Kept so that TearDown can give later tests the root they had.
    previous_ = Engine::Resources::Root();
    Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    MakeRoomCurrent();
}

void GameplayScreenFixture::Renew() {
    Rebuild();
    MakeRoomCurrent();
}

void GameplayScreenFixture::MakeRoomCurrent() {
    Code::GameplayTemplates::Register();
    Code::OptionsPanelTemplate::Register();
    room = std::make_shared<Code::GameplayRoom>();
    env().Rooms->SetCurrentRoom(room);
    // Build fills these two again; after Renew the old pointers would refer to objects of the
    // previous world.
    screen = nullptr;
    controller = nullptr;
}

void GameplayScreenFixture::TearDown() {
    // The environment may already be gone here, so it is checked before the room is taken out of
    // its manager.
    if (Code::Env::Instance() != nullptr && env().Rooms) env().Rooms->SetCurrentRoom(nullptr);
    room.reset();
    Engine::Resources::SetRoot(previous_);
    RoomFixture::TearDown();
}

void GameplayScreenFixture::Build() {
    Engine::Object::Instantiate(*Engine::Templates::Find(Code::GameplayTemplates::kScreen));
    Engine::Object::Instantiate(*Engine::Templates::Find(Code::GameplayTemplates::kScene));
    // Both are read after the two templates are instantiated, since the room's references are
    // filled by then. The screen is null if the room's UI is of another type.
    screen = dynamic_cast<Code::GameplayRoomUI*>(room->UI.Get());
    controller = room->Controller.Get();
    if (controller != nullptr) controller->CreateScene(Engine::Templates::Find("Levels/TutorialLevel"));
    StepFrames(1);
}

}  // namespace Testing
