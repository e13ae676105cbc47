/*
 * Runs one room switch at a time: SwitchToRoom checks and records the request, leaves the current
 * room, reloads the main scene when asked, and FinishSwitch enters the target.
 * onSwitchingFinished_ ties these steps together: it is set when a switch is accepted and blocks
 * further requests until FinishSwitch takes it. Rooms come from the registry through
 * GetOrCreateRoom and stay in loadedRooms_, so a later switch to the same name enters the same
 * object.
 */
#include "game/shell/RoomManager.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/Room.h"
#include "game/shell/RoomRegistry.h"
#include "game/shell/SceneManager.h"
#include "runtime/Exceptions.h"

namespace Code {

bool RoomManager::SwitchToRoom(const std::string& roomName, bool reloadScene,
                               std::shared_ptr<RoomContext> roomContext, System::Action<> onFinish) {
    if (onSwitchingFinished_) {
        Engine::Debug::LogWarning("[RoomManager] a switch is pending; the switch to '" + roomName +
                                  "' is refused");
        return false;
    }
    // Made before the current room is left, so an unknown name changes nothing.
    std::shared_ptr<Room> target = GetOrCreateRoom(roomName);
    if (!target) {
        Engine::Debug::LogError("[RoomManager] '" + roomName + "' names no room; the switch is refused");
        return false;
    }
    requestedRoom_ = roomName;
    roomContext_ = std::move(roomContext);
    // The manager must be owned by a shared_ptr; otherwise this is empty and the callbacks below
    // return without finishing the switch.
    std::weak_ptr<RoomManager> self = weak_from_this();
    // Never empty: its presence is the pending marker, which FinishSwitch takes and clears.
    onSwitchingFinished_ = System::Action<>([onFinish = std::move(onFinish)] {
        if (onFinish) onFinish();
    });
    if (!currentRoom_) {
        FinishSwitch(target);
        return true;
    }
    std::weak_ptr<Room> entering = target;
    auto finish = [self, entering] {
        auto manager = self.lock();
        auto room = entering.lock();
        if (manager && room) manager->FinishSwitch(room);
    };
    // Keeps the old room alive through its own Leave, since finishing inside that call replaces
    // currentRoom_.
    std::shared_ptr<Room> leaving = currentRoom_;
    try {
        // With a reload, Leave gets false and spares the template instances, as the reload
        // replaces the loaded scenes anyway.
        leaving->Leave(!reloadScene, System::Action<>([self, reloadScene, finish] {
            auto manager = self.lock();
            if (!manager) return;
            Env* env = Env::Instance();
            if (!reloadScene || env == nullptr || !env->SceneManager) {
                finish();
                return;
            }
            env->SceneManager->ReLoad(System::Action<>(finish));
        }));
    } catch (...) {
        Engine::Debug::LogError("[RoomManager] leaving " + leaving->ClassName() + " failed: " +
                                System::ExceptionMessage(std::current_exception()) + "; the switch goes on");
        // Leave may throw after its callback has already finished the switch; entering here only
        // while it is still pending avoids a second entry.
        if (onSwitchingFinished_ && currentRoom_ == leaving) FinishSwitch(target);
    }
    return true;
}

void RoomManager::FinishSwitch(const std::shared_ptr<Room>& room) {
    // Only the pending switch finishes, once.
    if (!onSwitchingFinished_) return;
    // Set before OnEnter, so the room's entry code already finds itself current.
    currentRoom_ = room;
    try {
        room->OnEnter(roomContext_);
    } catch (...) {
        Engine::Debug::LogError("[RoomManager] entering " + room->ClassName() +
                                " failed: " + System::ExceptionMessage(std::current_exception()));
    }
    // Cleared after entry and before the event and completion: a switch asked for inside OnEnter
    // is refused, one asked for by a listener or the completion is accepted.
    System::Action<> finished = std::exchange(onSwitchingFinished_, nullptr);
    onSwitchFinished_.Raise(*room);
    if (finished) finished();
}

void RoomManager::SwitchToInitialRoom() {
    Env* env = Env::Instance();
    const std::string room = env != nullptr && env->Config ? env->Config->initialRoomName : std::string();
    SwitchToRoom(room, false, nullptr, System::Action<>([] {}));
}

std::shared_ptr<Room> RoomManager::GetOrCreateRoom(const std::string& roomName) {
    if (auto found = loadedRooms_.find(roomName); found != loadedRooms_.end()) return found->second;
    std::shared_ptr<Room> room = RoomRegistry::Create(roomName);
    // A failed creation is not recorded, so a name registered later can still be made.
    if (room) loadedRooms_.emplace(roomName, room);
    return room;
}

Code::GameplayRoom* RoomManager::GameplayRoom() const {
    return dynamic_cast<Code::GameplayRoom*>(currentRoom_.get());
}

Code::MetagameRoom* RoomManager::MetagameRoom() const {
    return dynamic_cast<Code::MetagameRoom*>(currentRoom_.get());
}

void RoomManager::OnRoomEntered(Room& room) {
    (void)room;
}

void RoomManager::BeforeLeaveRoom(Room& room) {
    (void)room;
}

}  // namespace Code
