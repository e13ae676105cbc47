#pragma once

#include <memory>

#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

// The developer's box preview. Created and pushed by UIMessages; the screen that defines it gives it its
// contents, and this form only keeps what it is initialised with. Main thread only.
class MBoxesDebugWindow : public UIMessageBox {
public:
    virtual void Init();
};

}  // namespace Code
