#pragma once

#include <memory>
#include <string>

#include "runtime/Delegate.h"

namespace Code {

class GameplayRoom;
class RoomContext;

// Room switching (Env.Rooms). This form has no rooms yet: a switch is accepted and noted (the
// room it names, the context it carries) and no room is entered, so no switch ever finishes and
// its completion never runs; CurrentRoom stays none. Main thread only.
class RoomManager {
public:
    // Notes the switch to the room class `roomName` and answers true; false, changing nothing,
    // while an earlier switch is pending (which, without rooms, is always once one was asked).
    bool SwitchToRoom(const std::string& roomName, bool reloadScene, std::shared_ptr<RoomContext> roomContext,
                      System::Action<> onFinish);
    // The global configuration's initial room, without reload, context or completion.
    void SwitchToInitialRoom();

    // The current room when it is the gameplay room, else none.
    Code::GameplayRoom* GameplayRoom() const;

    // The room the pending switch asked for; empty while none is pending.
    const std::string& RequestedRoom() const { return requestedRoom_; }

private:
    std::string requestedRoom_;
    std::shared_ptr<RoomContext> roomContext_;
    System::Action<> onSwitchingFinished_;
};

}  // namespace Code
