#pragma once

#include "game/shell/Cheat.h"
#include "runtime/Event.h"

namespace Tarv::CONSOLE {

// The interface of the developer cheat console static (number 904), reached through
// ComponentBase::CheatController(); a build without the console has none. Main thread only.
class ICheatController {
public:
    virtual ~ICheatController() = default;

    // Whether this build switches the console on.
    virtual bool CheatBuid() const = 0;
    virtual bool HasCheat(Cheat cheat) const = 0;
    // Raised whenever the set of active cheats changes; handlers are added and removed on it.
    virtual System::Event<>& OnChangeOptions() = 0;
};

}  // namespace Tarv::CONSOLE
