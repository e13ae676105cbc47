#include "game/metagame/ContentReceiveBox.h"

#include <utility>

namespace Code {

void ContentReceiveBox::Init(ContentItemInfo itemInfoValue, System::Action<> onGetValue) {
    itemInfo = std::move(itemInfoValue);
    onGet = std::move(onGetValue);
}

}  // namespace Code
