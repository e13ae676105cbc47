#pragma once

#include <memory>

#include "game/shell/ContentItemInfo.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

// The received-item box: the item and the callback its get button runs before the box closes. Created and
// pushed by UIMessages; the screen that defines it gives it its contents, and this form only keeps what it is
// initialised with. Main thread only.
class ContentReceiveBox : public UIMessageBox {
public:
    virtual void Init(ContentItemInfo itemInfo, System::Action<> onGet);

    ContentItemInfo itemInfo;
    System::Action<> onGet;
};

}  // namespace Code
