#pragma once

#include <memory>
#include <optional>

#include "game/shell/ContentItemInfo.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

// The skins shop, opened on the item to highlight when one is given; already visible when its Init runs.
// Created and pushed by UIMessages; the screen that defines it gives it its contents, and this form only
// keeps what it is initialised with. Main thread only.
class ShopBox : public UIMessageBox {
public:
    virtual void Init(std::optional<ContentItemInfo> itemToHighlight);

    std::optional<ContentItemInfo> itemToHighlight;
};

}  // namespace Code
