#pragma once

#include <memory>

#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

// The piggy-bank box, with the callback (may be none) for its end. Created and pushed by UIMessages; the
// screen that defines it gives it its contents, and this form only keeps what it is initialised with. Main
// thread only.
class CoinsPiggyBox : public UIMessageBox {
public:
    virtual void Init(System::Action<> onHide);

    System::Action<> onHide;
};

}  // namespace Code
