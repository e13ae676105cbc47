/*
 * Builds the consent window's object tree in code and hands the builder to the template registry
 * under kPath. The builder puts a GDPRWindowController on the root, then creates the child objects
 * and stores references to their components in the controller's fields. It sets no texts, sprites
 * or click handlers; GDPRWindowController::Initialize does that later.
 */
#include "services/ads_analytics/ConsentWindowTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads_analytics/GDPRWindowController.h"
#include "services/ads_analytics/HindiBlockController.h"

namespace Modules::Advertising {
namespace {

Engine::Ref<Engine::Text> Label(Engine::GameObject& parent, const std::string& name) {
    return Engine::Ref<Engine::Text>(Engine::GameObject::Create(name, parent.transform())->AddComponent<Engine::Text>());
}

// A button with its label; answers the button.
Engine::Ref<Engine::Button> LabelledButton(Engine::GameObject& parent, const std::string& name,
                                           Engine::Ref<Engine::Text>& label) {
    // The label is a child of the button's object, so hiding or moving the button takes its text
    // along.
    Engine::GameObject* object = Engine::GameObject::Create(name, parent.transform());
    label = Label(*object, "Label");
    return Engine::Ref<Engine::Button>(object->AddComponent<Engine::Button>());
}

Engine::Ref<Engine::Image> Picture(Engine::GameObject& parent, const std::string& name) {
    return Engine::Ref<Engine::Image>(Engine::GameObject::Create(name, parent.transform())->AddComponent<Engine::Image>());
}

}  // namespace

void ConsentWindowTemplate::Register() {
    // The lambda captures nothing, so it does not depend on anything that ends when Register
    // returns.
    Engine::Templates::Register(kPath, [](Engine::GameObject& root) {
        auto* window = root.AddComponent<GDPRWindowController>();
        window->headerTextView = Label(root, "Header");
        window->mainTextView = Label(root, "MainText");
        window->_termsButton = LabelledButton(root, "Terms", window->termsTextView);
        window->_privacyButton = LabelledButton(root, "Privacy", window->privacyTextView);
        window->_acceptButton = LabelledButton(root, "Accept", window->acceptTextView);
        window->logoImage = Picture(root, "Logo");
        // Initialize hides this object when the content has no second logo.
        window->partnerImage = Picture(root, "PartnerLogo");
        window->isoIosText = Label(root, "Iso");

        Engine::GameObject* hindi = Engine::GameObject::Create("HindiBlock", root.transform());
        auto* block = hindi->AddComponent<HindiBlockController>();
        // Both layouts are created up front, each with its own "Name" label, and
        // HindiBlockController gets references to both.
        Engine::GameObject* shortBlock = Engine::GameObject::Create("Short", hindi->transform());
        Engine::GameObject* longBlock = Engine::GameObject::Create("Long", hindi->transform());
        block->shortCompanyNameBlock = Engine::Ref<Engine::GameObject>(shortBlock);
        block->longCompanyNameBlock = Engine::Ref<Engine::GameObject>(longBlock);
        block->shortCompanyNameTextView = Label(*shortBlock, "Name");
        block->longCompanyNameTextView = Label(*longBlock, "Name");
        // Starts hidden because it stands in for MainText; Initialize activates it for Hindi
        // content and hides MainText instead.
        hindi->SetActive(false);
        window->hindiBlockController = Engine::Ref<HindiBlockController>(block);
    });
}

}  // namespace Modules::Advertising
