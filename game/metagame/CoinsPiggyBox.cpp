/*
 * Init lays out the buttons, bar and shine from the bank's content and the balance settings, then
 * starts an idle bounce. A tap on GET or a successful video asks the inventory to pay; only an
 * accepted payment sets paying_ and starts RewardSequence, whose last step calls CloseBox. The
 * paying_ and closing_ flags together block further taps from that point on. The payout timeline
 * is bound to the box and the idle bounce to the piggy icon, so each can be stopped without the
 * other.
 */
#include "game/metagame/CoinsPiggyBox.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "game/metagame/PrizeBoxSupport.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/SoundHelper.h"
#include "game/shell/UserActivityChecker.h"
#include "game/shell/VideoButton.h"

namespace Code {

namespace Tw = Engine::Tween;
namespace Support = RewardBoxSupport;
namespace Prize = PrizeBoxSupport;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using ResultCallback = Modules::General::Abstraction::IAdvertisingManager::ResultCallback;

namespace {

// Falls back to 50 when no balance data is available. Content() falls back to 0 without an
// inventory, so the box then shows 0/50 and counts as not full.
int MaxAmount() {
    const auto balance = BalanceDataProvider::Instance();
    return balance ? balance->CoinsBoxMaxAmount() : 50;
}

int Content() {
    Inventory* inventory = Support::TheInventory();
    return inventory != nullptr ? inventory->BucksBox() : 0;
}

SoundHelper* Sound() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Sound.get() : nullptr;
}

}  // namespace

bool CoinsPiggyBox::IsRewardOnlyForVideo() {
    const auto balance = BalanceDataProvider::Instance();
    return balance && balance->IsCoinsBoxRewardOnlyForVideo();
}

// Video-only mode forces 1 whatever the balance says, because there the video is the normal way to
// collect and not a bonus. Without balance data the mode is off and the multiplier is 2.
int CoinsPiggyBox::VideoRewardMultiplier() {
    if (IsRewardOnlyForVideo()) return 1;
    const auto balance = BalanceDataProvider::Instance();
    return balance ? balance->CoinsBoxVideoMultiplier() : 2;
}

// An amount above the maximum counts as full too.
bool CoinsPiggyBox::IsCoinsBoxFull() {
    return Content() >= MaxAmount();
}

// Listeners add up, so the flag keeps a second Init from making one tap run its handler twice.
void CoinsPiggyBox::Wire() {
    if (wired_) return;
    wired_ = true;
    const Engine::Ref<CoinsPiggyBox> self(this);
    if (getButton) getButton->onClick.AddListener(System::Action<>::Bind<&CoinsPiggyBox::OnGetClick>(self));
    if (closeButton) closeButton->onClick.AddListener(System::Action<>::Bind<&CoinsPiggyBox::OnCloseClick>(self));
}

void CoinsPiggyBox::Init(System::Action<> onHideValue) {
    onHide = std::move(onHideValue);
    Wire();
    const Engine::Ref<CoinsPiggyBox> self(this);
    if (videoButton)
        videoButton->Init(AdModule::RewardedVideo, "coins_piggy_box", System::Action<>::Bind<&CoinsPiggyBox::OnVideoClick>(self));
    const bool full = IsCoinsBoxFull();
    const bool videoOnly = IsRewardOnlyForVideo();
    const int multiplier = VideoRewardMultiplier();
    // The video is offered only when there is a full bank to pay and it gives something GET
    // doesn't. Outside video-only mode a multiplier of 1 would pay the same as GET, so the button
    // is hidden.
    if (videoButton) videoButton->gameObject()->SetActive(full && (videoOnly || multiplier > 1));
    if (videoOnly) {
        if (getButtonLabel) getButtonLabel->SetText("OK");
        if (videoButtonLabel) videoButtonLabel->SetText("GET");
    } else {
        if (getButtonLabel) getButtonLabel->SetText("GET");
        if (videoButtonLabel) videoButtonLabel->SetText("GET X" + std::to_string(multiplier));
        // Only this branch ties the button to a full bank. In video-only mode it reads OK and
        // merely closes, so it must stay usable at any fill.
        if (getButton) getButton->SetInteractable(full);
    }
    UpdateProgress();
    if (chillConfetti) chillConfetti->SetActive(full);
    if (weakShine) weakShine->SetActive(!full);
    if (strongShine) strongShine->SetActive(full);
    if (Engine::Transform* piggy = piggyIcon.Get()) {
        const float duration = full ? idleIntensiveBounceDuration : idleBounceDuration;
        // Each yoyo leg takes half the duration, so a full up and down takes all of it: 0.5 s each
        // way for 1.0. The loop never ends by itself and targets the icon, so RewardSequence and
        // OnDestroy have to stop it explicitly.
        Tw::DOScale(piggy, idleBounceTarget, duration * 0.5f).SetEase(idleBounceCurve).SetLoops(-1, Tw::LoopType::Yoyo).SetTarget(piggy);
    }
    UserActivityChecker::Instance().UpdateCoinsBoxOpenTime();
    Prize::SendEvent("open_window", "window_id", "piggy_bank");
}

void CoinsPiggyBox::OnEnable() {
    UIMessageBox::OnEnable();
    UpdateProgress();
}

void CoinsPiggyBox::OnDestroy() {
    Tw::Complete(this, false);
    Tw::Kill(this, false);
    if (piggyIcon) {
        Tw::Complete(piggyIcon.Get(), false);
        Tw::Kill(piggyIcon.Get(), false);
    }
    UIMessageBox::OnDestroy();
}

void CoinsPiggyBox::UpdateProgress() {
    const int content = Content();
    const int max = MaxAmount();
    // progressBarMax is the fill amount that stands for a full bank. With 0.8, a bank at 30 of 50
    // fills the bar to 0.48. A maximum of zero gives an empty bar instead of a division by zero.
    if (progressBar) progressBar->SetFillAmount(max > 0 ? progressBarMax * static_cast<float>(content) / static_cast<float>(max) : 0.0f);
    if (progressLabel) progressLabel->SetText(std::to_string(content) + "/" + std::to_string(max));
}

// Passing true doesn't always enable GET: it still needs video-only mode or a full bank, the same
// condition Init applies. Close follows the argument alone.
void CoinsPiggyBox::Buttons(bool interactable) {
    if (closeButton) closeButton->SetInteractable(interactable);
    if (getButton) getButton->SetInteractable(interactable && (IsRewardOnlyForVideo() || IsCoinsBoxFull()));
}

// Taps.

void CoinsPiggyBox::OnGetClick() {
    if (closing_ || paying_) return;
    Support::PlaySound("ClickButtons");
    if (IsRewardOnlyForVideo()) {
        CloseBox();
        return;
    }
    Inventory* inventory = Support::TheInventory();
    // The inventory decides whether the payment happens. A refusal returns before paying_ is set
    // or a button is disabled, so the box can still be closed.
    if (inventory == nullptr || !inventory->TryRecieveBucksBoxValue(1, coinsRoot.Get(), {})) return;
    paying_ = true;
    Support::PlaySound("ConfettiDrop");
    if (confetti) confetti->Play();
    if (closeButton) closeButton->SetInteractable(false);
    if (getButton) getButton->SetInteractable(false);
    RewardSequence();
    Prize::SendEvent("piggy_bank", "action", "get");
}

void CoinsPiggyBox::OnVideoClick() {
    if (closing_ || paying_) return;
    Support::PlaySound("ClickButtons");
    if (closeButton) closeButton->SetInteractable(false);
    if (getButton) getButton->SetInteractable(false);
    // OnVideoResult starts the music again whatever the result, so the path without a manager goes
    // through it too.
    if (SoundHelper* sound = Sound()) sound->StopMusic();
    const auto manager = Modules::General::Services::AdvertisingManager();
    if (!manager) {
        OnVideoResult(AdActionResultType::NotAvailable);
        return;
    }
    const Engine::Ref<CoinsPiggyBox> self(this);
    manager->TryShowAdByModule(AdModule::RewardedVideo, "coins_piggy_box", ResultCallback([self](AdActionResultType result) {
                                   if (CoinsPiggyBox* box = self.Get()) box->OnVideoResult(result);
                               }));
}

// Success pays with the current multiplier and goes on to the payout. Any other result leaves the
// bank as it is and lets the player choose again.
void CoinsPiggyBox::OnVideoResult(AdActionResultType result) {
    if (SoundHelper* sound = Sound()) sound->PlayMusic("music01");
    if (result == AdActionResultType::Success) {
        Inventory* inventory = Support::TheInventory();
        if (inventory != nullptr && inventory->TryRecieveBucksBoxValue(VideoRewardMultiplier(), coinsRoot.Get(), {})) {
            paying_ = true;
            RewardSequence();
            Prize::SendEvent("piggy_bank", "action", "get_x2");
            return;
        }
        // The bank was emptied meanwhile: the way out comes back.
        if (closeButton) closeButton->SetInteractable(true);
        if (videoButton) videoButton->gameObject()->SetActive(false);
        UpdateProgress();
        return;
    }
    Buttons(true);
    // Makes the video button ready for another try after a failed or skipped ad.
    if (videoButton) videoButton->Reset();
    if (result == AdActionResultType::NoInternet) Prize::ShowNoVideo();
}

void CoinsPiggyBox::OnCloseClick() {
    if (closing_ || paying_) return;
    Support::PlaySound("ClickButtons");
    CloseBox();
}

// The payout.

void CoinsPiggyBox::RewardSequence() {
    const Engine::Ref<CoinsPiggyBox> self(this);
    Tw::Sequence sequence = Tw::NewSequence();
    float end = bigConfettiDelay + afterBigConfettiDelay;
    if (Engine::Transform* piggy = piggyIcon.Get()) {
        // The endless idle bounce has to stop first, or two tweens would drive the same scale.
        Tw::Complete(piggy, false);
        Tw::Kill(piggy, false);
        sequence.Insert(0.0f, Tw::DOScale(piggy, piggyCoinsBounceTarget, piggyCoinsBounceDuration * 0.5f)
                                  .SetEase(idleBounceCurve)
                                  .SetLoops(2, Tw::LoopType::Yoyo));
    }
    if (Engine::Image* bar = progressBar.Get()) {
        const float fill = bar->fillAmount();
        const int max = MaxAmount();
        // Uses the fill on screen, not the bank, which has already been paid out. Dividing by
        // progressBarMax gives the share from 0 to 1, and the drain time scales with it: a
        // half-full bar takes 0.25 s of the default 0.5 s.
        const float share = progressBarMax > 0.0f ? fill / progressBarMax : 0.0f;
        const Engine::Ref<Engine::Image> barRef(bar);
        // The close waits for whichever is longer, the drain or the confetti part.
        end = std::max(end, share * progressDuration);
        sequence.Insert(0.0f, Tw::DOFillAmount(bar, 0.0f, share * progressDuration)
                                  .SetEase(progressCurve)
                                  .OnUpdate([self, barRef, max] {
                                      CoinsPiggyBox* box = self.Get();
                                      if (box == nullptr || !barRef || !box->progressLabel) return;
                                      const float now = box->progressBarMax > 0.0f ? barRef->fillAmount() / box->progressBarMax : 0.0f;
                                      // The number is worked back from the moving bar, so the two
                                      // stay in step. Halfway through a bank of 50 it reads 25/50.
                                      box->progressLabel->SetText(std::to_string(static_cast<int>(std::lround(now * static_cast<float>(max)))) +
                                                                  "/" + std::to_string(max));
                                  }));
    }
    sequence.InsertCallback(bigConfettiDelay, [self] {
        CoinsPiggyBox* box = self.Get();
        if (box == nullptr) return;
        Support::PlaySound("ConfettiDrop");
        for (const auto& effect : box->bigConfetti)
            if (effect) effect->Play();
    });
    // The box closes `closingDelay` after the sequence.
    sequence.InsertCallback(end + closingDelay, [self] {
        if (CoinsPiggyBox* box = self.Get()) box->CloseBox();
    });
    // Binding to the box lets OnDestroy find and stop the timeline.
    sequence.SetTarget(this);
}

// Shared end of OK, close and the payout. The flag is set before the overlay starts, so taps
// during the transition do nothing.
void CoinsPiggyBox::CloseBox() {
    if (closing_) return;
    closing_ = true;
    const Engine::Ref<CoinsPiggyBox> self(this);
    Support::ThroughOverlay(this, [self] {
        CoinsPiggyBox* box = self.Get();
        if (box == nullptr) return;
        // The callback is moved out before Close, so it no longer depends on the box and can't run
        // twice. It runs last, when the box has already been told to close.
        System::Action<> hide = std::move(box->onHide);
        box->onHide = {};
        box->Close();
        if (hide) hide();
    });
}

}  // namespace Code
