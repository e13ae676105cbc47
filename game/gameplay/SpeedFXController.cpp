#include "game/gameplay/SpeedFXController.h"

namespace Code {

void SpeedFXController::TryToIncrease2() {}
void SpeedFXController::TryToDecrease2() {}
void SpeedFXController::SetMax() {}
void SpeedFXController::SetNormalColor() {}
void SpeedFXController::SetFeverColor() {}
void SpeedFXController::OnCreate() { Component::OnCreate(); }
void SpeedFXController::OnUpdate() { Component::OnUpdate(); }

}  // namespace Code
