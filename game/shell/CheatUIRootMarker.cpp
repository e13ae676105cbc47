/*
 * Keeps the object's active state opposite to EnableUI, applied on enable, on start and after
 * every options change once subscribed.
 */
#include "game/shell/CheatUIRootMarker.h"

#include "game/shell/ICheatController.h"

namespace Tarv::CONSOLE {

void CheatUIRootMarker::UpdateCheatState() {
    ICheatController* console = SwitchedOnConsole();
    if (console != nullptr) gameObject()->SetActive(!console->HasCheat(Cheat::EnableUI));
}

void CheatUIRootMarker::Subscribe() {
    // OnEnable runs on each activation, so this guard keeps the handler from being added twice.
    if (subscribed) return;
    ICheatController* console = SwitchedOnConsole();
    if (console == nullptr) return;
    console->OnChangeOptions().Add(
        System::Action<>::Bind<&CheatUIRootMarker::UpdateCheatState>(Engine::Ref<CheatUIRootMarker>(this)));
    subscribed = true;
}

void CheatUIRootMarker::OnStart() {
    Engine::Ref<CheatUIRootMarker> self(this);
    CheatCheckerBase::OnStart();
    // The base call may destroy this component, so self is tested before any member is read.
    if (!self || subscribed) return;
    Subscribe();
    UpdateCheatState();
}

void CheatUIRootMarker::OnEnable() {
    CheatCheckerBase::OnEnable();
    UpdateCheatState();
    Subscribe();
}

void CheatUIRootMarker::OnDestroy() {
    CheatCheckerBase::OnDestroy();
    // The handler stays until destruction, not disabling, so it can show the hidden object again.
    if (!subscribed) return;
    if (ICheatController* console = ComponentBase::CheatController())
        console->OnChangeOptions().Remove(System::Action<>::Bind<&CheatUIRootMarker::UpdateCheatState>(this));
}

}  // namespace Tarv::CONSOLE
