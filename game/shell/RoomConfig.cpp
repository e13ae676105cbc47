#include "game/shell/RoomConfig.h"

namespace Code {

RoomConfig::~RoomConfig() = default;

}  // namespace Code
