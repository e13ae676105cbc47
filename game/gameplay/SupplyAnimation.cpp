#include "game/gameplay/SupplyAnimation.h"

namespace Code {

void SupplyAnimation::PlayFailAnimation() { failPlaying_ = true; }

void SupplyAnimation::StopFailAnimation() { failPlaying_ = false; }

void SupplyAnimation::ForcedDownAndStop() {}

}  // namespace Code
