#pragma once

#include <memory>
#include <string>

#include "game/shell/Room.h"

namespace Code {

class OverlayInstance;

// The room entered once after start-up: it covers the screen with the start-up overlay colour
// and, once the overlay reports the colour reached, sends the player on without a reload: to the
// gameplay room while the stored level index is 0, else to the metagame room with no result.
// The switch's completion closes its overlay request. Main thread only.
class PreloadRoom : public Room {
public:
    static constexpr const char* kClassName = "PreloadRoom";

    std::string ClassName() const override { return kClassName; }
    void OnEnter(std::shared_ptr<RoomContext> context) override;

private:
    void GoOn(const std::shared_ptr<OverlayInstance>& request);
};

}  // namespace Code
