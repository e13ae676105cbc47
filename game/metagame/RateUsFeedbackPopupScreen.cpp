/*
 * Opens the box that hosts the rating popup and keeps interstitials locked while it is up. The
 * popup's close action leads to CloseSelf, while destruction leads to OnDestroy; both go through
 * Unlock, which acts only while locked_ is set.
 */
#include "game/metagame/RateUsFeedbackPopupScreen.h"

#include "engine/core/Transform.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "game/metagame/RateUsPopup.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"

namespace Code {

using Modules::General::Abstraction::AdModule;

// locked_ is not copied, so a copy never releases a lock that the other box took.
RateUsFeedbackPopupScreen::RateUsFeedbackPopupScreen(const RateUsFeedbackPopupScreen& other)
    : UIMessageBox(other), rootTransform(other.rootTransform) {}

RateUsFeedbackPopupScreen* RateUsFeedbackPopupScreen::ShowRatePopupIfCan() {
    UIManager* ui = RewardBoxSupport::TheUI();
    RateUsFeedbackPopupScreen* box = ui != nullptr && ui->Messages ? ui->Messages->ShowRateUs() : nullptr;
    if (box == nullptr) return nullptr;
    if (const auto manager = Modules::General::Services::AdvertisingManager()) {
        manager->LockAd(AdModule::Interstitial, kLockReason);
        // Set before the popup is shown, because Show runs the close action at once when it can
        // make no popup, and Unlock must find the flag by then.
        box->locked_ = true;
    }
    const Engine::Ref<RateUsFeedbackPopupScreen> self(box);
    RateUsPopup::Show(box->rootTransform ? box->rootTransform.Get() : box->transform(), System::Action<>([self] {
                          if (self) self->CloseSelf();
                      }));
    return box;
}

void RateUsFeedbackPopupScreen::Unlock() {
    if (!locked_) return;
    // Cleared first, so the OnDestroy that follows a CloseSelf does not unlock a second time.
    locked_ = false;
    if (const auto manager = Modules::General::Services::AdvertisingManager())
        manager->UnlockAd(AdModule::Interstitial, kLockReason);
}

void RateUsFeedbackPopupScreen::CloseSelf() {
    Unlock();
    Close();
}

void RateUsFeedbackPopupScreen::OnDestroy() {
    Unlock();
    UIMessageBox::OnDestroy();
}

}  // namespace Code
