#pragma once

#include <memory>

#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Code {

// The continue-for-video box after a fatal obstacle: the two scores (unused) and the callbacks of the
// player's choice. Created and pushed by UIMessages; the screen that defines it gives it its contents, and
// this form only keeps what it is initialised with. Main thread only.
class LevelFailedBox : public UIMessageBox {
public:
    virtual void Init(int score, int bestScore, System::Action<> onContinue, System::Action<> onAbort);

    int score = 0;
    int bestScore = 0;
    System::Action<> onContinue;
    System::Action<> onAbort;
};

}  // namespace Code
