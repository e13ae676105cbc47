/*
 * Turns entering a room into a running level. The room's scenes load during the base entry and
 * report back through the two loaded callbacks, which fill in the controller and the UI. Only then
 * can a level be chosen and passed to the controller.
 */
#include "game/gameplay/GameplayRoom.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoomConfig.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"

namespace Code {

void GameplayRoom::OnEnter(std::shared_ptr<RoomContext> context) {
    Context = std::dynamic_pointer_cast<GameplayRoomContext>(context);
    Env* env = Env::Instance();
    CurrentLevelIndex = env != nullptr && env->Inventory ? env->Inventory->CurrentLevelIndex() : 0;
    // Both references are cleared before the base entry, since that is when the new ones register;
    // clearing them afterwards would lose them.
    Controller = nullptr;
    UI = nullptr;
    Room::OnEnter(std::move(context));
    GameplayController* controller = Controller.Get();
    if (controller == nullptr) {
        Engine::Debug::LogWarning("GameplayRoom: the room's templates made no gameplay controller; no level is played");
        return;
    }
    // A context of another kind chooses as a fresh one would, and is not an extra level.
    GameplayRoomContext chooser;
    GameplayRoomContext& choosing = Context ? *Context : chooser;
    std::shared_ptr<const Engine::Template> level =
        choosing.GetLevelAssetByDefaultFlow(dynamic_cast<const GameplayRoomConfig*>(Config().get()));
    // A null level is passed on as well, leaving the controller to deal with it.
    controller->CreateScene(std::move(level));
}

void GameplayRoom::OnLeave() {
    Room::OnLeave();
}

void GameplayRoom::OnGameplayLoaded(GameplayController* controller) {
    Controller = Engine::Ref<GameplayController>(controller);
}

void GameplayRoom::OnUILoaded(Engine::Component* ui) {
    UI = Engine::Ref<Engine::Component>(ui);
}

std::shared_ptr<RoomConfig> GameplayRoom::ReadConfig(const std::string& path) const {
    return Engine::Resources::LoadAssignable<GameplayRoomConfig>(path);
}

// Supplies a default configuration of the same type that ReadConfig loads, so the cast in OnEnter
// fits either.
std::shared_ptr<RoomConfig> GameplayRoom::NewConfig() const {
    return std::make_shared<GameplayRoomConfig>();
}

}  // namespace Code
