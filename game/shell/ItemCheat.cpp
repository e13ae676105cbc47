/*
 * Builds a labelled toggle row for a cheat and forwards the toggle's changes to a callback.
 * RegisterTemplate stores the row's recipe under the path that Create loads, so it has to run
 * first. Create then instantiates the row and fills in its cheat, callback, state and label, and
 * OnStart connects the toggle to OnToggle.
 */
#include "game/shell/ItemCheat.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"

namespace Tarv::CONSOLE {

namespace {

std::string NameOf(Cheat cheat) {
    // The lookup gives null for a value with no enum name, and the row is then labelled with the
    // number.
    const std::string* name = System::TypeOf<Cheat>().GetEnumName(static_cast<std::int64_t>(cheat));
    return name ? *name : std::to_string(static_cast<int>(cheat));
}

}  // namespace

ItemCheat* ItemCheat::Create(Engine::Transform* root, Cheat cheat, System::Action<Cheat, bool> callback,
                             bool on) {
    auto original = Engine::Resources::Load<Engine::Template>(kTemplatePath);
    if (!original) {
        Engine::Debug::LogError(std::string("ItemCheat: no template '") + kTemplatePath +
                                "'; no row is made");
        return nullptr;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(*original, root);
    ItemCheat* item = made ? made->GetComponent<ItemCheat>() : nullptr;
    // Covers both a failed instantiation and a row lacking this component; neither is logged.
    if (item == nullptr) return nullptr;
    item->cheat = cheat;
    item->OnSwitchCheat = std::move(callback);
    if (item->toggle) item->toggle->SetIsOnWithoutNotify(on);
    const std::string name = NameOf(cheat);
    if (item->text) item->text->SetText(name);
    made->SetName("[ItemCheat] " + name);
    return item;
}

void ItemCheat::RegisterTemplate() {
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& row) {
        auto* item = row.AddComponent<ItemCheat>();
        item->toggle = Engine::Ref<Engine::Toggle>(row.AddComponent<Engine::Toggle>());
        auto* label = Engine::GameObject::Create("Label", row.transform());
        item->text = Engine::Ref<Engine::Text>(label->AddComponent<Engine::Text>());
    });
}

void ItemCheat::OnStart() {
    Engine::Component::OnStart();
    if (toggle)
        toggle->onValueChanged.AddListener(
            System::Action<bool>::Bind<&ItemCheat::OnToggle>(Engine::Ref<ItemCheat>(this)));
}

void ItemCheat::OnToggle(bool value) {
    // The row passes its own cheat along, so one handler can serve many rows. With no callback
    // set, the change is ignored.
    if (OnSwitchCheat) OnSwitchCheat(cheat, value);
}

}  // namespace Tarv::CONSOLE
