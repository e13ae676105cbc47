/*
 * Defines the context base's virtual destructor, out of the header.
 */
#include "game/shell/RoomContext.h"

namespace Code {

RoomContext::~RoomContext() = default;

}  // namespace Code
