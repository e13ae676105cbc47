#include "game/gameplay/FinalJar.h"

namespace Code {

void FinalJar::Press(System::Action<> onPressed) {
    ++presses_;
    if (onPressed) onPressed();
}

}  // namespace Code
