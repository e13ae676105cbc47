#include "game/gameplay/PerfectsController.h"

#include <utility>

#include "game/gameplay/GameplayComboBonus.h"

namespace Code {

PerfectsController::PerfectsController(std::shared_ptr<const GameplayComboBonus> comboBonus,
                                       float negativeEmojiCoolDown, float minFillingForGoodResult)
    : comboBonus_(std::move(comboBonus)),
      negativeEmojiCoolDown_(negativeEmojiCoolDown),
      minFillingForGoodResult_(minFillingForGoodResult) {}

bool PerfectsController::AddResult(float, bool) { return false; }

void PerfectsController::Update(float) {}

}  // namespace Code
