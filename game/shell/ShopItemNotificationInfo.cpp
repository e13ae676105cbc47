/*
 * Holds the highlight event in a static, built on first use.
 */
#include "game/shell/ShopItemNotificationInfo.h"

namespace Code {

System::Event<bool>& ShopItemNotificationInfo::OnHighlightNewChanged() {
    static System::Event<bool> event;
    return event;
}

}  // namespace Code
