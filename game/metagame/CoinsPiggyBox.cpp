#include "game/metagame/CoinsPiggyBox.h"

#include <utility>

namespace Code {

void CoinsPiggyBox::Init(System::Action<> onHideValue) {
    onHide = std::move(onHideValue);
}

}  // namespace Code
