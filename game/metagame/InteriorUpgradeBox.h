#pragma once

#include <memory>

#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

// The presentation of the newest interior object of a level, with the callback for its end. Created and
// pushed by UIMessages; the screen that defines it gives it its contents, and this form only keeps what it is
// initialised with. Main thread only.
class InteriorUpgradeBox : public UIMessageBox {
public:
    virtual void Init(int level, System::Action<> onClose);

    int level = 0;
    System::Action<> onClose;
};

}  // namespace Code
