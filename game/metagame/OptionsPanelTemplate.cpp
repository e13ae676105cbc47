/*
 * Builds the settings window as a tree of nodes in code. Build loads the authored look, sizes the
 * root and puts the Localizator and the panel on it, then adds the background, title, button
 * column, policy text and close button, storing references in the panel's fields as it goes. The
 * Localizator and panel come first because the later steps write into them: LabelledButton appends
 * to the label list, and its returned buttons are kept by the panel or by the rate-us component.
 */
#include "game/metagame/OptionsPanelTemplate.h"

#include <string>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/metagame/OptionsPanel.h"
#include "game/metagame/RateUsButton.h"
#include "game/metagame/RateUsPopup.h"
#include "game/metagame/TextLinkHandler.h"
#include "game/metagame/UiNodes.h"
#include "game/shell/Localizator.h"

namespace Code {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using UiNodes::Node;

// A button with an icon and a translated label.
Engine::Button* LabelledButton(GameObject& parent, const std::string& name, const std::string& key,
                               Tarv::Localizator& labels, Engine::Image** icon = nullptr) {
    GameObject* object = Node(parent, name, {600, 120});
    object->AddComponent<Engine::Image>();
    auto* button = object->AddComponent<Engine::Button>();
    auto* label = Node(*object, "Label", {440, 80})->AddComponent<Engine::Text>();
    // The label gets no text here. Its translation key and a reference to it join the shared list,
    // so a button added without this entry would have no key to be translated by.
    labels.labels.push_back({key, Engine::Ref<Engine::Text>(label), {}});
    // Callers that pass no icon pointer get a button without an "Icon" node.
    if (icon != nullptr) *icon = Node(*object, "Icon", {100, 100})->AddComponent<Engine::Image>();
    return button;
}

void Build(GameObject& root) {
    // Starts from the record's defaults (white, gray, empty policy page), so a failed load logs an
    // error and the build still goes on.
    OptionsPanelLook look;
    if (auto authored = Engine::Resources::Load<OptionsPanelLook>(OptionsPanelTemplate::kPath))
        look = *authored;
    else
        Engine::Debug::LogError(std::string("[OptionsPanelTemplate] the settings asset '") + OptionsPanelTemplate::kPath +
                                "' is missing or broken; the panel keeps its defaults");
    root.UseTransform<RectTransform>()->SetSizeDelta({1080, 1920});
    auto* labels = root.AddComponent<Tarv::Localizator>();
    auto* panel = root.AddComponent<OptionsPanel>();
    panel->_onColor = look.onColor;
    panel->_offColor = look.offColor;
    panel->_backgroundImage = Engine::Ref<Engine::Image>(Node(root, "Background", {900, 1200})->AddComponent<Engine::Image>());
    auto* title = Node(root, "Title", {700, 100})->AddComponent<Engine::Text>();
    labels->labels.push_back({"label_settings", Engine::Ref<Engine::Text>(title), {}});

    GameObject* buttons = Node(root, "Buttons", {700, 1000});
    auto* layout = buttons->AddComponent<Engine::VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    panel->buttonsLayoutGroup = Engine::Ref<Engine::VerticalLayoutGroup>(layout);
    // One local serves the three toggles: each call overwrites it, so it must be copied into the
    // panel's icon field before the next toggle is made.
    Engine::Image* icon = nullptr;
    panel->_vibro = Engine::Ref<Engine::Button>(LabelledButton(*buttons, "Vibration", "label_vibration", *labels, &icon));
    panel->_vibroIcon = Engine::Ref<Engine::Image>(icon);
    panel->_sound = Engine::Ref<Engine::Button>(LabelledButton(*buttons, "Sound", "label_sound", *labels, &icon));
    panel->_soundIcon = Engine::Ref<Engine::Image>(icon);
    panel->_musicButton = Engine::Ref<Engine::Button>(LabelledButton(*buttons, "Music", "label_music", *labels, &icon));
    panel->_musicButtonIcon = Engine::Ref<Engine::Image>(icon);
    panel->_termsAndPrivacy =
        Engine::Ref<Engine::Button>(LabelledButton(*buttons, "TermsAndPrivacy", "label_terms_and_privacy", *labels));
    panel->_cmpButton = Engine::Ref<Engine::Button>(LabelledButton(*buttons, "PrivacyOptions", "label_privacy_options", *labels));

    // The node name comes from RateUsPopup's constant rather than a literal, so both use the same
    // name. The button is held by its own RateUsButton, not by the panel.
    Engine::Button* rate = LabelledButton(*buttons, RateUsPopup::kRateUsButtonName, "label_rate_us", *labels);
    rate->gameObject()->AddComponent<RateUsButton>()->_button = Engine::Ref<Engine::Button>(rate);

    GameObject* policy = Node(root, "PolicyText", {800, 80});
    auto* policyText = policy->AddComponent<Engine::Text>();
    // This text is set directly and has no entry in the label list, unlike the title and button
    // labels.
    policyText->SetText("<link=\"TermsOfUse\">Terms of Use</link> | <link=\"PrivacyPolicy\">Privacy Policy</link>");
    policy->AddComponent<TextLinkHandler>()->policyPage = look.policyPage;

    GameObject* close = Node(root, "CloseButton", {120, 120});
    close->AddComponent<Engine::Image>();
    panel->Close = Engine::Ref<Engine::Button>(close->AddComponent<Engine::Button>());
}

}  // namespace

void OptionsPanelTemplate::Register() {
    // The same path names both the template and the settings asset that Build loads, so changing
    // kPath moves the two together.
    Engine::Templates::Register(kPath, Build);
}

}  // namespace Code
