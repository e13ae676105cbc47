/*
 * Shows the combo score and turns one OK tap into one closing sequence. OnOkClick asks for the ad,
 * the ad's answer reaches OnAdAnswered, and that closes the box under the overlay before it runs
 * onClose. The deferred steps hold a Ref and look the box up again, because it may be gone when
 * they run.
 */
#include "game/metagame/LevelResultFailBox.h"

#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/Env.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIOverlay.h"

namespace Code {

namespace Support = RewardBoxSupport;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using ResultCallback = Modules::General::Abstraction::IAdvertisingManager::ResultCallback;

// Copies the template references only; onClose and tapped_ keep their defaults, so a copy starts
// untapped and without a callback.
LevelResultFailBox::LevelResultFailBox(const LevelResultFailBox& other)
    : UIMessageBox(other), okButton(other.okButton), totalScoreTextValue(other.totalScoreTextValue) {}

void LevelResultFailBox::Init(System::Action<> onCloseValue) {
    if (const auto manager = Modules::General::Services::AdvertisingManager())
        manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", ResultCallback([](AdActionResultType) {}));
    if (totalScoreTextValue) totalScoreTextValue->SetText(std::to_string(Support::CurrentComboScore()));
    onClose = std::move(onCloseValue);
}

void LevelResultFailBox::OnEnable() {
    UIMessageBox::OnEnable();
    if (okButton)
        okButton->onClick.AddListener(System::Action<>::Bind<&LevelResultFailBox::OnOkClick>(Engine::Ref<LevelResultFailBox>(this)));
}

void LevelResultFailBox::OnDisable() {
    if (okButton)
        okButton->onClick.RemoveListener(System::Action<>::Bind<&LevelResultFailBox::OnOkClick>(this));
    UIMessageBox::OnDisable();
}

void LevelResultFailBox::OnOkClick() {
    if (tapped_) return;
    tapped_ = true;
    Support::PlaySound("ClickButtons");
    const auto manager = Modules::General::Services::AdvertisingManager();
    const Engine::Ref<LevelResultFailBox> self(this);
    auto answered = ResultCallback([self](AdActionResultType) {
        if (LevelResultFailBox* box = self.Get()) box->OnAdAnswered();
    });
    if (manager) manager->TryShowAdByModule(AdModule::Interstitial, "AfterResult", answered);
    if (Env* env = Env::Instance()) env->SendResultWindow("win", "close", 0, 0);
    // With no ad manager no answer will ever arrive, so the closing starts here. The Ref is tested
    // in case the box went away during the calls above.
    if (!manager && self) OnAdAnswered();
}

void LevelResultFailBox::OnAdAnswered() {
    const Engine::Ref<LevelResultFailBox> self(this);
    Support::UnderOverlay(this, [self] {
        LevelResultFailBox* box = self.Get();
        if (box == nullptr) return;
        // Moved to a local first, so the callback can still run after Close and a second answer
        // finds onClose empty.
        System::Action<> callback = std::move(box->onClose);
        box->onClose = {};
        box->Close();
        if (callback) callback();
    });
}

}  // namespace Code
