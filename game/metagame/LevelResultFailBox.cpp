#include "game/metagame/LevelResultFailBox.h"

#include <utility>

namespace Code {

void LevelResultFailBox::Init(System::Action<> onCloseValue) {
    onClose = std::move(onCloseValue);
}

}  // namespace Code
