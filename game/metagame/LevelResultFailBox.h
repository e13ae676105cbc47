#pragma once

#include <memory>

#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

// The result box of a level finished without stars, with the callback for its end. Created and pushed by
// UIMessages; the screen that defines it gives it its contents, and this form only keeps what it is
// initialised with. Main thread only.
class LevelResultFailBox : public UIMessageBox {
public:
    virtual void Init(System::Action<> onClose);

    System::Action<> onClose;
};

}  // namespace Code
