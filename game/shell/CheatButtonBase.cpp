/*
 * Finds the button when none was set and connects its click to the virtual handler at start.
 */
#include "game/shell/CheatButtonBase.h"

namespace Tarv::CONSOLE {

void CheatButtonBase::Reset() {
    CheatCheckerBase::Reset();
    if (!button) button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
}

void CheatButtonBase::OnStart() {
    Engine::Ref<CheatButtonBase> self(this);
    CheatCheckerBase::OnStart();
    // The base start can switch objects and run their code, so this one may be gone.
    if (!self) return;
    if (!button) button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
    if (button) button->onClick.AddListener(System::Action<>::Bind<&CheatButtonBase::Clicked>(self));
}

}  // namespace Tarv::CONSOLE
