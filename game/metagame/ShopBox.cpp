#include "game/metagame/ShopBox.h"

#include <utility>

namespace Code {

void ShopBox::Init(std::optional<ContentItemInfo> itemToHighlightValue) {
    itemToHighlight = std::move(itemToHighlightValue);
}

}  // namespace Code
