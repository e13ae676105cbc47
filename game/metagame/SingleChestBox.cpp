#include "game/metagame/SingleChestBox.h"

#include <utility>

namespace Code {

void SingleChestBox::Init(std::shared_ptr<ContentAsset> assetValue,
                          std::shared_ptr<MetagameRoomContext> mrContextValue, bool isFreeValue) {
    asset = std::move(assetValue);
    mrContext = std::move(mrContextValue);
    isFree = isFreeValue;
}

}  // namespace Code
