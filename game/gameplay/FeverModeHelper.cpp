#include "game/gameplay/FeverModeHelper.h"

namespace Code {

bool FeverModeHelper::Start(int totalFeverShapesCount) {
    totalFeverShapesCount_ = totalFeverShapesCount;
    return true;
}

void FeverModeHelper::OnChunkFinished(const ShapesChunk*, float, std::string& shapeCaption) { shapeCaption.clear(); }

void FeverModeHelper::Finish(int& prizeCoinsCount, bool& isPerfect) {
    prizeCoinsCount = 0;
    isPerfect = false;
}

}  // namespace Code
