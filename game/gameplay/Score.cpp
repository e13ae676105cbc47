#include "game/gameplay/Score.h"

namespace Code {

Score::Score(float targetTime, float scorePerSec, float speedScale)
    : targetTime_(targetTime), scorePerSec_(scorePerSec), progressOffset_(PROGRESS_OFFSET_SEC / speedScale) {}

void Score::Update(float) {}

void Score::ResetCombos() {}

float Score::ProgressWithOffset() const { return 0.0f; }

}  // namespace Code
