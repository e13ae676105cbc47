#include "game/shell/RoomManager.h"

#include <utility>

#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"

namespace Code {

bool RoomManager::SwitchToRoom(const std::string& roomName, bool reloadScene, std::shared_ptr<RoomContext> roomContext,
                               System::Action<> onFinish) {
    (void)reloadScene;
    if (!requestedRoom_.empty()) return false;
    requestedRoom_ = roomName;
    roomContext_ = std::move(roomContext);
    onSwitchingFinished_ = std::move(onFinish);
    return true;
}

void RoomManager::SwitchToInitialRoom() {
    Env* env = Env::Instance();
    const std::string room = env != nullptr && env->Config ? env->Config->initialRoomName : std::string();
    SwitchToRoom(room, false, nullptr, System::Action<>([] {}));
}

Code::GameplayRoom* RoomManager::GameplayRoom() const {
    return nullptr;
}

}  // namespace Code
