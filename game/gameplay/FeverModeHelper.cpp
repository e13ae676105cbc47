/*
 * Counts well-filled chunks between Start and Finish and turns the count into coins. Outside a
 * zone, OnChunkFinished and Finish only reset their output arguments.
 */
#include "game/gameplay/FeverModeHelper.h"

#include <fmt/format.h>

namespace Code {

bool FeverModeHelper::Start(int totalFeverShapesCount) {
    if (isActuallyEnabled_) return false;
    totalFeverShapesCount_ = totalFeverShapesCount;
    goodFillingCount_ = 0;
    isActuallyEnabled_ = true;
    return true;
}

void FeverModeHelper::OnChunkFinished(const ShapesChunk*, float filling, std::string& shapeCaption) {
    shapeCaption.clear();
    // Exactly 0.5 does not count, and the negated test also turns away a NaN filling.
    if (!isActuallyEnabled_ || !(filling > MIN_CHUNK_FILLING)) return;
    ++goodFillingCount_;
    shapeCaption = fmt::format("{}/{}", goodFillingCount_, totalFeverShapesCount_);
}

void FeverModeHelper::Finish(int& prizeCoinsCount, bool& isPerfect) {
    prizeCoinsCount = 0;
    isPerfect = false;
    if (!isActuallyEnabled_) return;
    isActuallyEnabled_ = false;
    prizeCoinsCount = goodFillingCount_;
    if (goodFillingCount_ == totalFeverShapesCount_) {
        isPerfect = true;
        // Rounded down: 5 of 5 pays 7, 4 of 4 pays 6.
        prizeCoinsCount = static_cast<int>(static_cast<float>(goodFillingCount_) * 1.5f);
    }
    totalPrize_ += prizeCoinsCount;
    ++finishedZones_;
}

}  // namespace Code
