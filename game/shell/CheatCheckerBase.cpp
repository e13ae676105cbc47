/*
 * Ties the active state of a set of objects to one cheat of the console. OnStart subscribes and
 * reads the present state through UpdateState; from then on Reaction applies each change sent, and
 * OnDestroy unsubscribes.
 */
#include "game/shell/CheatCheckerBase.h"

#include "game/shell/ExtensionsBaseStatics.h"
#include "game/shell/ICheatController.h"
#include "game/shell/ISender.h"
#include "runtime/Exceptions.h"

namespace Tarv::CONSOLE {

ICheatController* CheatCheckerBase::SwitchedOnConsole() {
    ICheatController* console = ComponentBase::CheatController();
    // A console with its build off counts as none, so callers need a single null test.
    return console != nullptr && console->CheatBuid() ? console : nullptr;
}

std::string CheatCheckerBase::Description() const {
    return "[CheatChecker] => " + name();
}

void CheatCheckerBase::SetDescription(std::string) {
    throw System::NotImplementedException();
}

void CheatCheckerBase::Reaction(Message message, const MessageParameters& parameters) {
    if (message != Message::Cheat) return;
    const Cheat switched = ExtensionsBase::Get<Cheat>(parameters, 0);
    const bool on = ExtensionsBase::Get<bool>(parameters, 0);
    if (switched != cheat) return;
    for (const auto& object : objects)
        if (object) object->SetActive(on);
}

void CheatCheckerBase::UpdateState() {
    ICheatController* console = SwitchedOnConsole();
    if (console == nullptr) return;
    const bool on = console->HasCheat(cheat);
    for (const auto& object : objects)
        if (object) object->SetActive(on);
}

void CheatCheckerBase::Reset() {
    objects = {Engine::Ref<Engine::GameObject>(gameObject())};
}

void CheatCheckerBase::OnStart() {
    ComponentBase::OnStart();
    ICheatController* console = SwitchedOnConsole();
    if (console == nullptr) return;
    if (auto* sender = dynamic_cast<ISender*>(console)) sender->AddSubscriber(this);
    // Messages report only later switches, so a cheat that is already on has to be read here.
    UpdateState();
}

void CheatCheckerBase::OnDestroy() {
    ComponentBase::OnDestroy();
    // Takes any live console, not just a switched-on one, so the subscription goes even if the
    // build flag was cleared meanwhile.
    if (auto* sender = dynamic_cast<ISender*>(ComponentBase::CheatController()))
        sender->RemoveSubscriber(this);
}

}  // namespace Tarv::CONSOLE
