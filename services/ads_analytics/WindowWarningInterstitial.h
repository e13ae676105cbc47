#pragma once

#include <memory>
#include <string>

#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Tarv::UI::SWIRLWELL {

// The warning shown before an automatic interstitial: the placement and the callback told whether the ad is
// to show; already visible when its Init runs. Created and pushed by UIMessages; the screen that defines it
// gives it its contents, and this form only keeps what it is initialised with. Main thread only.
class WindowWarningInterstitial : public Code::UIMessageBox {
public:
    virtual void Init(std::string placement, System::Action<bool> onClose);

    std::string placement;
    System::Action<bool> onClose;
};

}  // namespace Tarv::UI::SWIRLWELL
