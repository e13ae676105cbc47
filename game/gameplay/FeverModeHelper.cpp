#include "game/gameplay/FeverModeHelper.h"

namespace Code {

void FeverModeHelper::Start(int feverShapesCount) { lastStartedCount_ = feverShapesCount; }

}  // namespace Code
