#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gameplay/GameplayRoomContext.h"
#include "game/shell/Room.h"

namespace Code {

class GameplayController;

// The room of one level. Entering it keeps the context when it is a GameplayRoomContext (none
// otherwise) and the level index it is entered at, runs the base entry (the configuration's
// screen and gameplay scene register themselves, the screen first), then picks the level's
// template and hands it to the controller. A missing level or controller is logged and the
// controller sends the player back to the metagame room. Its configuration is a
// GameplayRoomConfig. Main thread only.
class GameplayRoom : public Room {
public:
    static constexpr const char* kClassName = "GameplayRoom";

    int CurrentLevelIndex = 0;
    std::shared_ptr<GameplayRoomContext> Context;
    Engine::Ref<GameplayController> Controller;
    Engine::Ref<Engine::Component> UI;

    std::string ClassName() const override { return kClassName; }
    void OnEnter(std::shared_ptr<RoomContext> context) override;
    void OnLeave() override;

    void OnGameplayLoaded(GameplayController* controller);
    void OnUILoaded(Engine::Component* ui);

protected:
    std::shared_ptr<RoomConfig> ReadConfig(const std::string& path) const override;
    std::shared_ptr<RoomConfig> NewConfig() const override;
};

}  // namespace Code
