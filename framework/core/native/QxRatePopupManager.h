#pragma once

namespace Modules::General {

// The native rate popup; there is none on this platform.
class QxRatePopupManager {
public:
    static bool IsAvalaiblePopUp() { return false; }
    static void ShowPopUp() {}
};

}  // namespace Modules::General
