#pragma once

#include <cstdint>
#include <memory>

#include "runtime/Event.h"

namespace Code {

class GameplayComboBonus;

// Grades the level's judged chunks and the cream that lands on the tape: a filling at or above
// the good threshold is Positive; below it nothing counts while the combo multiplier is above 4;
// else an empty chunk is Empty (its Negative shown at most once per cool-down) and a partly
// filled one Failed (always shown). Counters move only for aggregated results; every shown
// result is raised on OnChunkFinishedAction. Made per level by the level controller, which
// reports results and steps the cool-down every frame. Main thread only.
class PerfectsController {
public:
    enum class ChunkResultType : std::int32_t { None = 0, Positive = 1, Negative = 2 };

    static constexpr float kDefaultMinFillingForGoodResult = 0.75f;

    // comboBonus may be none (the multiplier then counts as 1).
    PerfectsController(std::shared_ptr<const GameplayComboBonus> comboBonus, float negativeEmojiCoolDown,
                       float minFillingForGoodResult = kDefaultMinFillingForGoodResult);

    // Grades one result (filling 0..1); true only for Positive.
    bool AddResult(float filling, bool agregateTuResults);
    // The negative emoji's cool-down.
    void Update(float deltaTime);

    int SuccessChunksCounter() const { return successChunksCounter_; }
    int FailedChunksCounter() const { return failedChunksCounter_; }
    int EmptyChunksCounter() const { return emptyChunksCounter_; }
    int TotalChunksCounter() const { return successChunksCounter_ + failedChunksCounter_ + emptyChunksCounter_; }
    bool NegativeEmojiAvailable() const { return negativeEmojiAvailable_; }

    System::Event<ChunkResultType> OnChunkFinishedAction;

private:
    std::shared_ptr<const GameplayComboBonus> comboBonus_;
    float negativeEmojiCoolDown_ = 0.0f;
    float minFillingForGoodResult_ = kDefaultMinFillingForGoodResult;
    float negativeEmojiTimer_ = 0.0f;
    bool negativeEmojiAvailable_ = true;
    int successChunksCounter_ = 0;
    int failedChunksCounter_ = 0;
    int emptyChunksCounter_ = 0;
};

}  // namespace Code
