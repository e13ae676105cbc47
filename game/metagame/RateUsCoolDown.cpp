#include "game/metagame/RateUsCoolDown.h"

#include "game/metagame/MetagameRoomUI.h"

namespace Code {

void RateUsCoolDown::Constructor(MetagameRoomUI* screen) {
    _metaGameRoomUI = Engine::Ref<MetagameRoomUI>(screen);
}

void RateUsCoolDown::LoadCoolDownData() {}

bool RateUsCoolDown::CheckShowAvailable() {
    return false;
}

void RateUsCoolDown::ResetCoolDown() {}

void RateUsCoolDown::SaveCoolDownData() {}

bool RateUsCoolDown::IsNewDay() const {
    return false;
}

}  // namespace Code
