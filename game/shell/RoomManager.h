#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/Delegate.h"
#include "runtime/Event.h"

namespace Code {

class GameplayRoom;
class MetagameRoom;
class Room;
class RoomContext;

// Room switching (Env.Rooms), one switch at a time. A switch leaves the current room, reloads
// the main scene through Env.SceneManager when asked, then enters the new room with the switch's
// context; the very first switch enters at once. Rooms are made by class name (RoomRegistry),
// once per class, and kept. Requested from UI and overlay callbacks and completed from the
// reload's settling; main thread only.
//
// A switch is refused (false, nothing changes) while another is pending and, with an error in
// the log, when the name is no room class. A room whose entry throws is still current: the error
// is logged, the pending marker cleared and the caller's completion called, so the game can
// switch again. A reload that cannot start or never reports back enters the room in the scene
// that is there (the scene manager logs why).
class RoomManager : public std::enable_shared_from_this<RoomManager> {
public:
    using Rooms = std::map<std::string, std::shared_ptr<Room>, std::less<>>;

    // Switches to the room class `roomName`; true when the switch started (it may already have
    // finished). `onFinish` (may be none) runs once the new room has been entered.
    bool SwitchToRoom(const std::string& roomName, bool reloadScene, std::shared_ptr<RoomContext> roomContext,
                      System::Action<> onFinish);
    template <class T>
    bool SwitchToRoom(bool reloadScene, std::shared_ptr<RoomContext> roomContext, System::Action<> onFinish) {
        return SwitchToRoom(T::kClassName, reloadScene, std::move(roomContext), std::move(onFinish));
    }
    // The global configuration's initial room, without reload, context or completion.
    void SwitchToInitialRoom();

    // True from an accepted switch until its new room's entry has returned.
    bool IsSwitching() const { return static_cast<bool>(onSwitchingFinished_); }
    // The room class the last accepted switch named; empty before the first.
    const std::string& RequestedRoom() const { return requestedRoom_; }
    // The context of the pending (or last) switch.
    const std::shared_ptr<RoomContext>& SwitchContext() const { return roomContext_; }

    // The current room when it is the gameplay room (or a subclass), else none.
    Code::GameplayRoom* GameplayRoom() const;
    // Likewise for the metagame room.
    Code::MetagameRoom* MetagameRoom() const;

    const std::shared_ptr<Room>& CurrentRoom() const { return currentRoom_; }
    void SetCurrentRoom(std::shared_ptr<Room> room) { currentRoom_ = std::move(room); }
    const Rooms& LoadedRooms() const { return loadedRooms_; }

    // room = the current room when it is a T; true when it is.
    template <class T>
    bool GetCurrentRoom(T*& room) const {
        room = dynamic_cast<T*>(currentRoom_.get());
        return room != nullptr;
    }
    // Calls ifCurrent with the current room when it is a T.
    template <class T>
    void GetCurrentRoom(const std::function<void(T&)>& ifCurrent) const {
        if (T* room = dynamic_cast<T*>(currentRoom_.get()); room != nullptr && ifCurrent) ifCurrent(*room);
    }
    // The made room of class T, or none.
    template <class T>
    std::shared_ptr<T> GetRoom() const {
        auto found = loadedRooms_.find(T::kClassName);
        return found == loadedRooms_.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
    template <class T>
    std::shared_ptr<T> GetOrCreateRoom() {
        return std::dynamic_pointer_cast<T>(GetOrCreateRoom(T::kClassName));
    }
    // The room of class `roomName`, made and recorded when missing; none for an unknown name.
    std::shared_ptr<Room> GetOrCreateRoom(const std::string& roomName);

    // Raised when a switch has entered its room, before the caller's completion (the host prints it).
    System::Event<Room&>& OnSwitchFinished() { return onSwitchFinished_; }

    // Called by rooms after entering and before leaving; they do nothing.
    void OnRoomEntered(Room& room);
    void BeforeLeaveRoom(Room& room);

private:
    void FinishSwitch(const std::shared_ptr<Room>& room);

    Rooms loadedRooms_;
    std::shared_ptr<Room> currentRoom_;
    System::Action<> onSwitchingFinished_;
    std::shared_ptr<RoomContext> roomContext_;
    std::string requestedRoom_;
    System::Event<Room&> onSwitchFinished_;
};

}  // namespace Code
