#pragma once

#include "runtime/Event.h"

namespace Code {

// The process-wide switch of the shop's highlighting of new items. Subscribing is safe from any
// thread; nothing in the game raises it yet.
class ShopItemNotificationInfo {
public:
    static System::Event<bool>& OnHighlightNewChanged();
};

}  // namespace Code
