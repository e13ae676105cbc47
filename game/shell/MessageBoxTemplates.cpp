/*
 * Keeps a map from template path to box kind beside the engine's own template store. Register
 * fills both under one path, KindOf reads the map alone without building anything, and Clear
 * empties the map but leaves the engine's templates registered. RegisterShellBoxes supplies two
 * entries, so their kinds are known only after it has run.
 */
#include "game/shell/MessageBoxTemplates.h"

#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/InfoBox.h"
#include "game/shell/UIMessageBoxTwoButtons.h"

namespace Code {

namespace {

// A function-local static is built on the first call, so registration does not depend on the order
// of static initialisation. std::less<> lets KindOf search with a string_view without making a
// string.
std::map<std::string, std::type_index, std::less<>>& Kinds() {
    static std::map<std::string, std::type_index, std::less<>> kinds;
    return kinds;
}

Engine::Ref<Engine::Text> AddLabel(Engine::GameObject& parent, const std::string& name) {
    return Engine::Ref<Engine::Text>(
        Engine::GameObject::Create(name, parent.transform())->AddComponent<Engine::Text>());
}

Engine::Ref<Engine::Camera> AddCamera(Engine::GameObject& root) {
    return Engine::Ref<Engine::Camera>(
        Engine::GameObject::Create("Camera", root.transform())->AddComponent<Engine::Camera>());
}

}  // namespace

void MessageBoxTemplates::Register(std::string path, std::type_index kind,
                                   Engine::Template::Builder builder) {
    // The engine gets the path first, because the next line moves it away.
    Engine::Templates::Register(path, std::move(builder));
    // A path registered again takes the newer kind instead of keeping the old one.
    Kinds().insert_or_assign(std::move(path), kind);
}

std::optional<std::type_index> MessageBoxTemplates::KindOf(std::string_view path) {
    auto found = Kinds().find(path);
    if (found == Kinds().end()) return std::nullopt;
    return found->second;
}

void MessageBoxTemplates::Clear() {
    Kinds().clear();
}

void MessageBoxTemplates::RegisterShellBoxes() {
    Register<UIMessageBoxTwoButtons>("UI/Boxes/UIMessageBoxTwoButtons", [](Engine::GameObject& root) {
        auto* box = root.AddComponent<UIMessageBoxTwoButtons>();
        box->ownCamera = AddCamera(root);
        box->caption = AddLabel(root, "Caption");
        box->text = AddLabel(root, "Text");
        // The index both names the child and picks the fields: 1 makes "Button1" and fills button1
        // and button1Caption, 2 makes "Button2" and fills the other pair.
        for (int i = 1; i <= 2; ++i) {
            auto* button = Engine::GameObject::Create("Button" + std::to_string(i), root.transform());
            Engine::Ref<Engine::Button> ref(button->AddComponent<Engine::Button>());
            Engine::Ref<Engine::Text> label = AddLabel(*button, "Caption");
            (i == 1 ? box->button1 : box->button2) = ref;
            (i == 1 ? box->button1Caption : box->button2Caption) = label;
        }
    });
    Register<InfoBox>("UI/Boxes/InfoBox", [](Engine::GameObject& root) {
        auto* box = root.AddComponent<InfoBox>();
        box->IsPopup = true;
        box->ownCamera = AddCamera(root);
        box->text = AddLabel(root, "Text");
    });
}

}  // namespace Code
