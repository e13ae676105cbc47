#pragma once

#include <memory>

#include "game/shell/ContentAsset.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

class MetagameRoomContext;

// The nine-chests box opened with keys: the best prize (none: no best prize) and the metagame context.
// Created and pushed by UIMessages; the screen that defines it gives it its contents, and this form only
// keeps what it is initialised with. Main thread only.
class ChestsBox : public UIMessageBox {
public:
    virtual void Init(std::shared_ptr<ContentAsset> prize, std::shared_ptr<MetagameRoomContext> mrContext);

    std::shared_ptr<ContentAsset> prize;
    std::shared_ptr<MetagameRoomContext> mrContext;
};

}  // namespace Code
