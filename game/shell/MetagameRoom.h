#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/Room.h"

namespace Code {

class IMetagameController;

// The room of the sweet shop between levels. Entering it keeps the context when it is a
// MetagameRoomContext (none otherwise); the sweet-shop scene's controller registers itself with
// OnMetagameLoaded when it is made, and the main screen waits for it. Its configuration is a MetagameRoomConfig. Main thread only.
class MetagameRoom : public Room {
public:
    static constexpr const char* kClassName = "MetagameRoom";

    std::shared_ptr<MetagameRoomContext> Context;

    std::string ClassName() const override { return kClassName; }
    void OnEnter(std::shared_ptr<RoomContext> context) override;
    // Keeps the screen's controller (none: forgets it).
    void OnMetagameLoaded(IMetagameController* controller);
    // The controller registered since the last entry, or none once its component is gone.
    IMetagameController* Controller() const;

protected:
    std::shared_ptr<RoomConfig> ReadConfig(const std::string& path) const override;
    std::shared_ptr<RoomConfig> NewConfig() const override;

private:
    IMetagameController* controller_ = nullptr;
    Engine::Ref<Engine::Component> controllerComponent_;
};

}  // namespace Code
