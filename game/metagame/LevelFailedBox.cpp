#include "game/metagame/LevelFailedBox.h"

#include <utility>

namespace Code {

void LevelFailedBox::Init(int scoreValue, int bestScoreValue, System::Action<> onContinueValue,
                          System::Action<> onAbortValue) {
    score = scoreValue;
    bestScore = bestScoreValue;
    onContinue = std::move(onContinueValue);
    onAbort = std::move(onAbortValue);
}

}  // namespace Code
