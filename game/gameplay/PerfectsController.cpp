/*
 * Sorts each filling into good, ignored, empty or failed, and turns that into a return value, a
 * counter and an event. The good check comes before the combo check, so a good result counts at
 * any multiplier. With the default threshold, 0.7 is ignored at multiplier 5 but fails at 4.
 */
#include "game/gameplay/PerfectsController.h"

#include <utility>

#include "game/gameplay/GameplayComboBonus.h"

namespace Code {

namespace {

// Above this multiplier a result below the threshold is neither counted nor shown.
constexpr int kForgivingMultiplier = 4;

}  // namespace

PerfectsController::PerfectsController(std::shared_ptr<const GameplayComboBonus> comboBonus,
                                       float negativeEmojiCoolDown, float minFillingForGoodResult)
    : comboBonus_(std::move(comboBonus)),
      negativeEmojiCoolDown_(negativeEmojiCoolDown),
      minFillingForGoodResult_(minFillingForGoodResult) {}

bool PerfectsController::AddResult(float filling, bool agregateTuResults) {
    if (filling >= minFillingForGoodResult_) {
        if (agregateTuResults) ++successChunksCounter_;
        OnChunkFinishedAction.Raise(ChunkResultType::Positive);
        return true;
    }
    if (comboBonus_ && comboBonus_->MultiplierValue() > kForgivingMultiplier) return false;
    if (filling == 0.0f) {
        if (agregateTuResults) ++emptyChunksCounter_;
        // Only the event is limited by the cool-down; the empty counter above has already moved.
        if (negativeEmojiAvailable_) {
            negativeEmojiAvailable_ = false;
            negativeEmojiTimer_ = 0.0f;
            OnChunkFinishedAction.Raise(ChunkResultType::Negative);
        }
        return false;
    }
    if (agregateTuResults) ++failedChunksCounter_;
    OnChunkFinishedAction.Raise(ChunkResultType::Negative);
    return false;
}

void PerfectsController::Update(float deltaTime) {
    // The flag returns one call after the timer passes the limit: with a cool-down of 1 and steps
    // of 0.5, on the fourth call.
    if (negativeEmojiTimer_ <= negativeEmojiCoolDown_) {
        negativeEmojiTimer_ += deltaTime;
    } else {
        negativeEmojiAvailable_ = true;
    }
}

}  // namespace Code
