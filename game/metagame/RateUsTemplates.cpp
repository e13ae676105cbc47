/*
 * Builds the object trees of the rate-us box and its popup in code and registers a builder for
 * each. A builder adds the component that runs the object and fills its references with the nodes
 * just made; the screen and popup code later work through those references. The popup is
 * registered under the same kPopupPath that RateUsPopup::Show asks for, so the two must stay the
 * same.
 */
#include "game/metagame/RateUsTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/metagame/RateUsFeedbackPopupScreen.h"
#include "game/metagame/RateUsPopup.h"
#include "game/metagame/UiNodes.h"
#include "game/shell/Localizator.h"
#include "game/shell/MessageBoxTemplates.h"

namespace Code {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using UiNodes::Node;

// No wording is set here; the text is only listed with the given Localizator beside its key.
Engine::Text* Label(GameObject& parent, const std::string& name, const std::string& key, Tarv::Localizator& labels) {
    auto* text = Node(parent, name, {600, 80})->AddComponent<Engine::Text>();
    labels.labels.push_back({key, Engine::Ref<Engine::Text>(text), {}});
    return text;
}

void BuildBox(GameObject& root) {
    root.UseTransform<RectTransform>()->SetSizeDelta({1080, 1920});
    auto* box = root.AddComponent<RateUsFeedbackPopupScreen>();
    box->IsPopup = true;
    box->ownCamera = Engine::Ref<Engine::Camera>(GameObject::Create("Camera", root.transform())->AddComponent<Engine::Camera>());
    // This node becomes the popup's parent; if it were left unset, ShowRatePopupIfCan would fall
    // back to the box's own transform.
    box->rootTransform = Engine::Ref<Engine::Transform>(Node(root, "PopupRoot", {1080, 1920})->transform());
}

void BuildPopup(GameObject& root) {
    root.UseTransform<RectTransform>()->SetSizeDelta({900, 900});
    // One Localizator on the root serves all four labels, including those inside the two rate
    // buttons, so it has to exist before the first Label call.
    auto* labels = root.AddComponent<Tarv::Localizator>();
    auto* popup = root.AddComponent<RateUsPopup>();
    Node(root, "Background", {900, 900})->AddComponent<Engine::Image>();
    Label(root, "Title", "label_rate_us_title", *labels);
    Label(root, "Text", "label_rate_us_text", *labels);
    GameObject* stars = Node(root, "Stars", {800, 160});
    // The order of the list sets the rating: Star1 is index 0 and worth 1, Star5 is index 4 and
    // worth 5. OnRateClick opens the store from 5 stars, so with fewer buttons here it would never
    // do so.
    for (int i = 0; i < 5; ++i) {
        GameObject* starObject = Node(*stars, "Star" + std::to_string(i + 1), {150, 150});
        starObject->AddComponent<Engine::Image>();
        StarButton star;
        star.button = Engine::Ref<Engine::Button>(starObject->AddComponent<Engine::Button>());
        star.bounceAnimator = Engine::Ref<Engine::Animator>(starObject->AddComponent<Engine::Animator>());
        // The fill needs an object of its own, because the popup hides it by switching its whole
        // object off; an image on the star itself would take the button away with it.
        star.fillStar = Engine::Ref<Engine::Image>(Node(*starObject, "Fill", {150, 150})->AddComponent<Engine::Image>());
        popup->starButtons.push_back(star);
    }
    GameObject* rate = Node(root, "RateButton", {400, 140});
    rate->AddComponent<Engine::Image>();
    popup->rateStateButton.activeButton = Engine::Ref<Engine::Button>(rate->AddComponent<Engine::Button>());
    Label(*rate, "Label", "label_rate", *labels);
    // Matches the live button in size and label key but has no Button component, so it offers
    // nothing to click until the first star tap swaps the two.
    GameObject* disabled = Node(root, "RateButtonDisabled", {400, 140});
    disabled->AddComponent<Engine::Image>();
    Label(*disabled, "Label", "label_rate", *labels);
    popup->rateStateButton.inactiveButton = Engine::Ref<GameObject>(disabled);
    GameObject* close = Node(root, "CloseButton", {120, 120});
    close->AddComponent<Engine::Image>();
    popup->closePopupButton = Engine::Ref<Engine::Button>(close->AddComponent<Engine::Button>());
}

}  // namespace

void RateUsTemplates::Register() {
    MessageBoxTemplates::Register<RateUsFeedbackPopupScreen>(kRateUsBox, BuildBox);
    Engine::Templates::Register(RateUsFeedbackPopupScreen::kPopupPath, BuildPopup);
}

}  // namespace Code
