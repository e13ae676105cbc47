#pragma once

#include <set>

#include "game/shell/ICheatController.h"
#include "game/shell/StaticBehaviour.h"

namespace Testing {

// A cheat console static (CheatController, 904) whose build switch and active cheats the test sets.
class FakeCheatController : public Tarv::StaticBehaviour, public Tarv::CONSOLE::ICheatController {
public:
    Tarv::StaticType StaticType() const override;

    bool CheatBuid() const override { return cheatBuild; }
    bool HasCheat(Tarv::CONSOLE::Cheat cheat) const override { return cheats.count(cheat) > 0; }
    System::Event<>& OnChangeOptions() override { return onChangeOptions; }

    bool cheatBuild = true;
    std::set<Tarv::CONSOLE::Cheat> cheats;
    System::Event<> onChangeOptions;
};

}  // namespace Testing
