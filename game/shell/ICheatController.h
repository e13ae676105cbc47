#pragma once

#include "game/shell/Cheat.h"
#include "runtime/Delegate.h"

namespace Tarv::CONSOLE {

// The interface of the developer cheat console static (number 904), reached through
// ComponentBase::CheatController(); a build without the console has none. Main thread only.
class ICheatController {
public:
    virtual ~ICheatController() = default;

    // Whether this build switches the console on.
    virtual bool CheatBuid() const = 0;
    virtual bool HasCheat(Cheat cheat) const = 0;
    // Called whenever the set of active cheats changes.
    virtual System::Delegate<void()> OnChangeOptions() const = 0;
    virtual void SetOnChangeOptions(System::Delegate<void()> callback) = 0;
};

}  // namespace Tarv::CONSOLE
