#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/Cheat.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/ISubscriber.h"

namespace Tarv::CONSOLE {

class ICheatController;

// Shows its objects exactly while one cheat is active. It follows the console only when a live
// console has its build switched on; otherwise (no console, or a build without it) the objects
// keep their authored state. Main thread only.
class CheatCheckerBase : public ComponentBase, public ISubscriber {
public:
    Cheat cheat = Cheat::None;
    std::vector<Engine::Ref<Engine::GameObject>> objects;

    // "[CheatChecker] => " and the object's name.
    std::string Description() const override;
    // Throws NotImplementedException.
    void SetDescription(std::string description) override;
    // For the message Cheat about this checker's cheat: the objects follow the sent state.
    void Reaction(Message message, const MessageParameters& parameters) override;

    // Every object active exactly when the console has the cheat.
    void UpdateState();
    // The authoring reset: the checker's own object alone.
    void Reset();

protected:
    void OnStart() override;
    void OnDestroy() override;

    // The live console when its build is switched on, else none.
    static ICheatController* SwitchedOnConsole();
};

}  // namespace Tarv::CONSOLE
