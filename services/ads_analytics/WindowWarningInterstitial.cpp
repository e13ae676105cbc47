/*
 * Builds the interstitial warning box and runs it from Init to its single answer. Init stores the
 * callback, fills the labels and stops game time; then either ShowAds answers true or OnDestroy
 * answers false. Both restore the time scale, and initialized_ tells OnDestroy whether an answer
 * is still owed.
 */
#include "services/ads_analytics/WindowWarningInterstitial.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/Env.h"
#include "game/shell/ILocalization.h"
#include "game/shell/MessageBoxTemplates.h"

namespace Tarv::UI::SWIRLWELL {

namespace {

void SendPopup(const std::string& placement, const char* result) {
    if (Code::Env* env = Code::Env::Instance()) env->SendPopup(WindowWarningInterstitial::PopupId, placement, result);
}

Engine::Ref<Engine::Text> AddLabel(Engine::GameObject& parent, const std::string& name) {
    return Engine::Ref<Engine::Text>(Engine::GameObject::Create(name, parent.transform())->AddComponent<Engine::Text>());
}

// Starts from the key, so without a localizator the label shows the key itself, such as
// "label_show_ads".
void Translate(const Engine::Ref<Engine::Text>& label, const char* key) {
    if (!label) return;
    std::string value = key;
    if (Tarv::ILocalization* localization = Tarv::ComponentBase::Localizator()) localization->TryLocalize(key, value);
    label->SetText(value);
}

}  // namespace

void WindowWarningInterstitial::RegisterTemplate() {
    Code::MessageBoxTemplates::Register<WindowWarningInterstitial>(TemplatePath, [](Engine::GameObject& root) {
        auto* box = root.AddComponent<WindowWarningInterstitial>();
        box->IsPopup = true;
        box->ownCamera = Engine::Ref<Engine::Camera>(
            Engine::GameObject::Create("Camera", root.transform())->AddComponent<Engine::Camera>());
        box->caption = AddLabel(root, "Caption");
        box->text = AddLabel(root, "Text");
        auto* button = Engine::GameObject::Create("ShowAdsButton", root.transform());
        box->showAdsButton = Engine::Ref<Engine::Button>(button->AddComponent<Engine::Button>());
        box->showAdsCaption = AddLabel(*button, "Caption");
    });
}

// From here on the box owes an answer and a restored time scale, which initialized_ records.
void WindowWarningInterstitial::Init(std::string placementValue, System::Action<bool> onCloseValue) {
    placement = std::move(placementValue);
    onClose = std::move(onCloseValue);
    initialized_ = true;
    Translate(caption, CaptionKey);
    Translate(text, TextKey);
    Translate(showAdsCaption, ShowAdsKey);
    Engine::Time::SetTimeScale(0.0f);
    SendPopup(placement, "show");
}

void WindowWarningInterstitial::OnStart() {
    UIMessageBox::OnStart();
    if (showAdsButton)
        showAdsButton->onClick.AddListener(System::Action<>::Bind<&WindowWarningInterstitial::ShowAds>(
            Engine::Ref<WindowWarningInterstitial>(this)));
}

void WindowWarningInterstitial::ShowAds() {
    if (IsClosed()) return;
    Engine::Time::SetTimeScale(1.0f);
    // Emptying onClose before the call keeps a second path from answering again.
    System::Action<bool> callback = std::exchange(onClose, {});
    // Cleared before Close, so OnDestroy returns at its check whenever the destruction happens.
    initialized_ = false;
    Close();
    if (callback) callback(true);
    SendPopup(placement, "click_show_ads");
}

void WindowWarningInterstitial::OnDestroy() {
    UIMessageBox::OnDestroy();
    // A box that was never given to Init, or was already answered by ShowAds, leaves the time
    // scale alone.
    if (!initialized_) return;
    // Gone without the player's choice.
    initialized_ = false;
    Engine::Time::SetTimeScale(1.0f);
    if (System::Action<bool> callback = std::exchange(onClose, {})) callback(false);
}

}  // namespace Tarv::UI::SWIRLWELL
