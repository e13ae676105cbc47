#pragma once

#include <memory>

#include "game/shell/ContentAsset.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

class MetagameRoomContext;

// The single prize chest: the prize, the metagame context and whether it opens for free. Created and pushed
// by UIMessages; the screen that defines it gives it its contents, and this form only keeps what it is
// initialised with. Main thread only.
class SingleChestBox : public UIMessageBox {
public:
    virtual void Init(std::shared_ptr<ContentAsset> asset, std::shared_ptr<MetagameRoomContext> mrContext,
                      bool isFree);

    std::shared_ptr<ContentAsset> asset;
    std::shared_ptr<MetagameRoomContext> mrContext;
    bool isFree = false;
};

}  // namespace Code
