#include "game/metagame/LotteryBox.h"

#include <utility>

namespace Code {

void LotteryBox::Init(std::shared_ptr<MetagameRoomContext> contextValue,
                      std::vector<std::shared_ptr<ContentAsset>> prizesValue,
                      System::Action<> onFinishedValue) {
    context = std::move(contextValue);
    prizes = std::move(prizesValue);
    onFinished = std::move(onFinishedValue);
}

}  // namespace Code
