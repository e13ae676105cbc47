#pragma once

#include "game/shell/RoomContext.h"

namespace Code {

// The gameplay room's context: whether the level about to be played is an extra level (set by
// the metagame's start button before the switch). Main thread only.
class GameplayRoomContext : public RoomContext {
public:
    bool IsExtraLevel = false;
};

}  // namespace Code
