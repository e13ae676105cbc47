#include "game/metagame/RateUsFeedbackPopupScreen.h"

namespace Code {

void RateUsFeedbackPopupScreen::ShowRatePopupIfCan() {}

}  // namespace Code
