#pragma once

#include "game/shell/RoomConfig.h"

namespace Code {

// The gameplay room's configuration; the level's own settings join it with the level's code.
// Read as Env.Rooms.CurrentRoom.Config while the gameplay room is current. Main thread only.
struct GameplayRoomConfig : RoomConfig {};
CREAMLINE_SETTINGS_RECORD(GameplayRoomConfig, someinfo, scenes, templates, debugPanelOptions)

}  // namespace Code
