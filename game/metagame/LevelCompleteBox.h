#pragma once

#include <memory>

#include "game/metagame/LevelCompleteBoxType.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

class MetagameRoomContext;

// The level-complete box: stars, coin reward, the metagame context, its type and the callback that receives
// the context when it hides. Created and pushed by UIMessages; the screen that defines it gives it its
// contents, and this form only keeps what it is initialised with. Main thread only.
class LevelCompleteBox : public UIMessageBox {
public:
    using LevelCompleteBoxType = Code::LevelCompleteBoxType;

    virtual void Init(int starsCount, int moneyCount, std::shared_ptr<MetagameRoomContext> mrContext,
                      LevelCompleteBoxType type, System::Action<std::shared_ptr<MetagameRoomContext>> onHide);

    int starsCount = 0;
    int moneyCount = 0;
    std::shared_ptr<MetagameRoomContext> mrContext;
    LevelCompleteBoxType type = LevelCompleteBoxType::Default;
    System::Action<std::shared_ptr<MetagameRoomContext>> onHide;
};

}  // namespace Code
