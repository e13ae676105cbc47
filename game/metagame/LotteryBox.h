#pragma once

#include <memory>
#include <vector>

#include "game/shell/ContentAsset.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

class MetagameRoomContext;

// The card lottery: the metagame context, the content prizes and the callback (may be none) for its end.
// Created and pushed by UIMessages; the screen that defines it gives it its contents, and this form only
// keeps what it is initialised with. Main thread only.
class LotteryBox : public UIMessageBox {
public:
    virtual void Init(std::shared_ptr<MetagameRoomContext> context,
                      std::vector<std::shared_ptr<ContentAsset>> prizes, System::Action<> onFinished);

    std::shared_ptr<MetagameRoomContext> context;
    std::vector<std::shared_ptr<ContentAsset>> prizes;
    System::Action<> onFinished;
};

}  // namespace Code
