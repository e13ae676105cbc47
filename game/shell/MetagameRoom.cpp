/*
 * Ties a controller and a context to one stay in the room: entry resets both, and the scene's
 * controller then registers itself.
 */
#include "game/shell/MetagameRoom.h"

#include <utility>

#include "engine/resources/Resources.h"
#include "game/shell/IMetagameController.h"

namespace Code {

void MetagameRoom::OnEnter(std::shared_ptr<RoomContext> context) {
    // Forgotten before the base class loads the scenes, so a controller that registers during that
    // loading is not wiped afterwards.
    OnMetagameLoaded(nullptr);
    Room::OnEnter(context);
    Context = std::dynamic_pointer_cast<MetagameRoomContext>(std::move(context));
}

void MetagameRoom::OnMetagameLoaded(IMetagameController* controller) {
    controller_ = controller;
    controllerComponent_ = controller != nullptr
                               ? Engine::Ref<Engine::Component>(&controller->ControllerComponent())
                               : Engine::Ref<Engine::Component>();
}

// Tests the Ref and not the raw pointer, which would dangle once the component is destroyed.
IMetagameController* MetagameRoom::Controller() const {
    return controllerComponent_ ? controller_ : nullptr;
}

std::shared_ptr<RoomConfig> MetagameRoom::ReadConfig(const std::string& path) const {
    return Engine::Resources::LoadAssignable<MetagameRoomConfig>(path);
}

std::shared_ptr<RoomConfig> MetagameRoom::NewConfig() const {
    return std::make_shared<MetagameRoomConfig>();
}

}  // namespace Code
