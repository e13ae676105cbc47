#include "game/shell/MBoxesDebugWindow.h"

namespace Code {

void MBoxesDebugWindow::Init() {}

}  // namespace Code
