/*
 * Makes the one cheat console on demand, keeps the list of active cheats and announces changes.
 * Instance loads the registered template and instantiates it; OnCreate claims the static handle,
 * and OnStart builds the rows. A row calls OnSwitchCheat, which updates the list, raises the event
 * and messages the subscribers. RegisterTemplates has to run before Instance can make a console,
 * or the template is not found.
 */
#include "game/shell/CheatController.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "game/shell/ItemCheat.h"
#include "game/shell/MBoxesDebugWindow.h"
#include "game/shell/StaticContainer.h"
#include "runtime/Box.h"

namespace Tarv::CONSOLE {

CheatController* CheatController::Instance() {
    if (instance) return instance.Get();
    if (!kConsoleBuild) return nullptr;
    auto original = Engine::Resources::Load<Engine::Template>(kTemplatePath);
    if (!original) {
        Engine::Debug::LogError(std::string("CheatController: no template '") + kTemplatePath +
                                "'; no console is made");
        return nullptr;
    }
    Engine::Object::Instantiate(*original);
    // OnCreate sets the handle while Instantiate runs, so the answer is read from there.
    return instance.Get();
}

bool CheatController::CheatEnabled(Cheat cheat) {
    // Reads the handle directly instead of calling Instance, so asking about a cheat never creates
    // a console.
    return instance && instance->HasCheat(cheat);
}

void CheatController::RegisterTemplates() {
    if (!kConsoleBuild) return;
    ItemCheat::RegisterTemplate();
    Code::MBoxesDebugWindow::RegisterTemplate();
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& console) {
        auto* controller = console.AddComponent<CheatController>();
        // Without this flag CheatBuid answers false, and OnStart hides the options button and
        // makes no rows.
        controller->cheatBuild = true;
        auto* button = Engine::GameObject::Create("ButtonOptions", console.transform());
        controller->buttonActivateOptions =
            Engine::Ref<Engine::Button>(button->AddComponent<Engine::Button>());
        controller->bgObject =
            Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("Background", console.transform()));
        controller->root = Engine::Ref<Engine::Transform>(
            Engine::GameObject::Create("List", console.transform())->transform());
    });
}

bool CheatController::HasCheat(Cheat cheat) const {
    return std::find(activeCheats.begin(), activeCheats.end(), cheat) != activeCheats.end();
}

void CheatController::ToggleOptions() {
    showOptions = !showOptions;
    ApplyOptionsVisibility();
}

// The options button is not touched here, so a closed list can be opened again.
void CheatController::ApplyOptionsVisibility() {
    if (bgObject) bgObject->SetActive(showOptions);
    if (root) root->gameObject()->SetActive(showOptions);
}

// The list changes before anyone is told, so a listener that asks HasCheat gets the new state.
// Switching on a cheat that is already on adds no duplicate, but still raises the event and sends
// the message.
void CheatController::OnSwitchCheat(Cheat cheat, bool on) {
    const bool active = HasCheat(cheat);
    if (on && !active) activeCheats.push_back(cheat);
    if (!on && active) std::erase(activeCheats, cheat);
    onChangeOptions.Raise();
    Event(Message::Cheat, {System::Box(cheat), System::Box(on)});
}

void CheatController::OnCreate() {
    // A second console leaves before the base call, so the handle stays with the first.
    if (instance && instance.Get() != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    StaticBehaviour::OnCreate();
    instance = Engine::Ref<CheatController>(this);
}

void CheatController::OnStart() {
    StaticBehaviour::OnStart();
    const bool shown = CheatBuid();
    if (buttonActivateOptions) buttonActivateOptions->gameObject()->SetActive(shown);
    if (shown) {
        Engine::Ref<CheatController> self(this);
        if (buttonActivateOptions)
            buttonActivateOptions->onClick.AddListener(
                System::Action<>::Bind<&CheatController::ToggleOptions>(self));
        for (Cheat cheat : availableCheats) {
            ItemCheat::Create(root.Get(), cheat,
                              System::Action<Cheat, bool>::Bind<&CheatController::OnSwitchCheat>(self),
                              HasCheat(cheat));
            // Making a row may run code that destroys this console; going on would touch members
            // that are gone.
            if (!self) return;
        }
    }
    // Reached with or without rows, so the list starts closed in both cases.
    showOptions = false;
    ApplyOptionsVisibility();
}

void CheatController::OnDestroy() {
    // Only the live console is registered; a second one that destroyed itself never was. Inside
    // the destroy hooks the handle already tests false, so the registration tells.
    if (!StaticContainer::Holds(StaticType(), this)) return;
    StaticBehaviour::OnDestroy();
    instance = nullptr;
}

}  // namespace Tarv::CONSOLE
