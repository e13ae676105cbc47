/*
 * Stores the given result and item; the delivery fields keep their in-class defaults until someone
 * sets them.
 */
#include "game/shell/MetagameRoomContext.h"

#include <utility>

namespace Code {

MetagameRoomContext::MetagameRoomContext(GameplaySessionResult gameplayResult,
                                         std::shared_ptr<const ContentItemInfo> lastItemReceived)
    : GameplayResult(gameplayResult), LastItemReceived(std::move(lastItemReceived)) {}

}  // namespace Code
