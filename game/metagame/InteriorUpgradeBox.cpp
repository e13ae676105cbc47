#include "game/metagame/InteriorUpgradeBox.h"

#include <utility>

namespace Code {

void InteriorUpgradeBox::Init(int levelValue, System::Action<> onCloseValue) {
    level = levelValue;
    onClose = std::move(onCloseValue);
}

}  // namespace Code
