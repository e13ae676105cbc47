/*
 * Accumulates playing time and turns it into progress, with the speed scale affecting only the
 * offset. Update adds the time before raising Charged, so listeners read the new total;
 * ResetCombos leaves the total alone.
 */
#include "game/gameplay/Score.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/math/Mathf.h"

namespace Code {

namespace {

// NaN also fails this comparison and becomes 1.
float CheckedSpeedScale(float speedScale) {
    if (speedScale > 0.0f) return speedScale;
    Engine::Debug::LogError(fmt::format("Score: speed scale {} is not positive; 1 is used", speedScale));
    return 1.0f;
}

}  // namespace

Score::Score(float targetTime, float scorePerSec, float speedScale)
    : targetTime_(targetTime),
      scorePerSec_(scorePerSec),
      progressOffset_(PROGRESS_OFFSET_SEC / CheckedSpeedScale(speedScale)) {}

void Score::Update(float deltaTime) {
    total_ += deltaTime;
    Charged.Raise();
}

void Score::ResetCombos() { Reseted.Raise(); }

float Score::ProgressWithOffset() const {
    // A target of 30 at speed scale 2 gives 30 + 4 = 34, so a total of 17 is progress 0.5.
    const float span = targetTime_ + progressOffset_;
    if (span <= 0.0f) return 1.0f;
    return Engine::Mathf::Clamp01(total_ / span);
}

}  // namespace Code
