#include "game/metagame/ChestsBox.h"

#include <utility>

namespace Code {

void ChestsBox::Init(std::shared_ptr<ContentAsset> prizeValue,
                     std::shared_ptr<MetagameRoomContext> mrContextValue) {
    prize = std::move(prizeValue);
    mrContext = std::move(mrContextValue);
}

}  // namespace Code
