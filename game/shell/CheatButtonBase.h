#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/shell/CheatCheckerBase.h"

namespace Tarv::CONSOLE {

// A cheat checker with a button whose click runs OnButtonClick, which a subclass supplies.
// Main thread only.
class CheatButtonBase : public CheatCheckerBase {
public:
    Engine::Ref<Engine::Button> button;

    // Does nothing here.
    virtual void OnButtonClick() {}
    // The authoring reset: also the object's own button when none is set.
    void Reset();

protected:
    void OnStart() override;

private:
    void Clicked() { OnButtonClick(); }
};

}  // namespace Tarv::CONSOLE
