#include "game/metagame/CoinsPiggyRewardBox.h"

#include <utility>

namespace Code {

void CoinsPiggyRewardBox::Init(System::Action<> onHideValue) {
    onHide = std::move(onHideValue);
}

}  // namespace Code
