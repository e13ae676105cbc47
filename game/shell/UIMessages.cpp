#include "game/shell/UIMessages.h"

namespace Code {

void UIMessages::CloseAll() {}

}  // namespace Code
