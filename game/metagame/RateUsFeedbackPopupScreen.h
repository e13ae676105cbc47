#pragma once

#include <memory>

#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

// The box that hosts the rate-us popup; its show operation gives it no initialisation. Created and pushed by
// UIMessages; the screen that defines it gives it its contents, and this form only keeps what it is
// initialised with. Main thread only.
class RateUsFeedbackPopupScreen : public UIMessageBox {
public:
    // Opens the rate-us popup when it can; this form opens nothing.
    static void ShowRatePopupIfCan();
};

}  // namespace Code
