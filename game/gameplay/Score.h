#pragma once

#include "runtime/Event.h"

namespace Code {

// The level's playing time and the progress it gives: Total counts the seconds in which the
// level controller stepped the tape outside the fever zone, and ProgressWithOffset relates it to
// the level's time to finish plus an offset of 8 seconds at speed scale 1 (shorter at higher
// speed). Made per level by the level controller, which steps it and reads the progress for the
// finish and leave reports. Main thread only.
class Score {
public:
    static constexpr float PROGRESS_OFFSET_SEC = 8.0f;

    // A speed scale of 0 or less is logged and taken as 1.
    Score(float targetTime, float scorePerSec, float speedScale);

    // One frame of play: Total += deltaTime, then Charged.
    void Update(float deltaTime);
    // Raises Reseted (a non-fatal obstacle, cream on the tape).
    void ResetCombos();
    // clamp01(Total / (targetTime + progressOffset)).
    float ProgressWithOffset() const;

    float Total() const { return total_; }
    float TargetTime() const { return targetTime_; }
    float ProgressOffset() const { return progressOffset_; }
    float ScorePerSec() const { return scorePerSec_; }

    System::Event<> Reseted;
    System::Event<> Charged;

private:
    float total_ = 0.0f;
    float targetTime_ = 0.0f;
    float scorePerSec_ = 0.0f;
    float progressOffset_ = PROGRESS_OFFSET_SEC;
};

}  // namespace Code
