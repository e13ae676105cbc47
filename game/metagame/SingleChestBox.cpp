/*
 * Runs a box with one chest that opens for free or after a rewarded video. Init wires the buttons
 * and picks the layout; an accepted tap leads to OpenChest, and a second later Revealed grants the
 * asset and starts the icon animation. Declining, a video without success and the get button all
 * leave through CloseThroughOverlay. The flags opening_, closing_ and videoPending_ keep repeated
 * taps from starting a step twice. Callbacks that arrive later hold a Ref and test it, because the
 * box may be gone by then.
 */
#include "game/metagame/SingleChestBox.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "framework/core/scheduler/Scheduler.h"
#include "game/gameplay/AutonomousTimer.h"
#include "game/metagame/ContentDelivery.h"
#include "game/metagame/PrizeBoxSupport.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/metagame/Safe.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/VideoButton.h"
#include "services/ads_analytics/RequestVideoShowController.h"

namespace Code {

namespace Tw = Engine::Tween;
namespace Support = RewardBoxSupport;
namespace Prize = PrizeBoxSupport;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using ResultCallback = Modules::General::Abstraction::IAdvertisingManager::ResultCallback;

void SingleChestBox::Wire() {
    // Init may run more than once on the same box; without this guard each run would add the
    // listeners again, and one tap would count several times.
    if (wired_) return;
    wired_ = true;
    const Engine::Ref<SingleChestBox> self(this);
    if (_openForAd)
        _openForAd->Init(AdModule::RewardedVideo, "single_chest", System::Action<>::Bind<&SingleChestBox::OnVideoClick>(self));
    if (_noThanks) _noThanks->onClick.AddListener(System::Action<>::Bind<&SingleChestBox::OnNoThanksClick>(self));
    if (_freeOpenButton) _freeOpenButton->onClick.AddListener(System::Action<>::Bind<&SingleChestBox::OnFreeOpenClick>(self));
    if (_get) _get->onClick.AddListener(System::Action<>::Bind<&SingleChestBox::OnGetClick>(self));
    // Starts at zero scale so that IconAnimation can grow it to full size.
    if (_shineAnimation) _shineAnimation->transform()->SetLocalScale(Engine::Vector3::zero);
}

void SingleChestBox::Init(std::shared_ptr<ContentAsset> assetValue, std::shared_ptr<MetagameRoomContext> mrContextValue,
                          bool isFreeValue) {
    Wire();
    asset = std::move(assetValue);
    mrContext = std::move(mrContextValue);
    isFree = isFreeValue;
    const std::shared_ptr<Engine::Sprite> icon = asset ? asset->Icon : nullptr;
    // The bubble appears only the first time. The key is written as soon as it is shown, so
    // leaving the box early does not bring it back.
    if (!Engine::Prefs::HasKey(kBubbleKey)) {
        Engine::Prefs::SetInt(kBubbleKey, 1);
        if (bubblePlate) bubblePlate->SetActive(true);
        Prize::FitIcon(bubbleIcon.Get(), icon);
    } else if (bubblePlate) {
        bubblePlate->SetActive(false);
    }
    Prize::FitIcon(_icon.Get(), icon);
    if (_rewardPanel) _rewardPanel->SetActive(false);
    if (isFree) {
        if (_noThanks) _noThanks->gameObject()->SetActive(false);
    } else if (_askPanel && _askPanel->activeSelf()) {
        if (_noThanks) _noThanks->gameObject()->SetActive(false);
        if (_noThanksGroup) _noThanksGroup->SetAlpha(0.0f);
        Modules::General::Scheduler::Instance().CallMethodWithDelay(
            this, System::Action<>::Bind<&SingleChestBox::ShowNoThanks>(Engine::Ref<SingleChestBox>(this)), _noThanksDelay,
            false);
    }
    if (_openForAd) _openForAd->gameObject()->SetActive(!isFree);
    if (_freeOpenButton) _freeOpenButton->gameObject()->SetActive(isFree);
    Prize::SendEvent("open_window", "window_id", "single_chest");
}

void SingleChestBox::OnDestroy() {
    // InstanceIfExist avoids creating a scheduler just to cancel a call during shutdown.
    if (auto* scheduler = Modules::General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(static_cast<const void*>(static_cast<Engine::Object*>(this)));
    // Ends the fade and the sequences that have this box as target, without completing them.
    Tw::Kill(this, false);
    UIMessageBox::OnDestroy();
}

void SingleChestBox::ShowNoThanks() {
    // The object is switched on first; the fade then starts from the zero alpha set in Init.
    if (_noThanks) _noThanks->gameObject()->SetActive(true);
    if (_noThanksGroup) Tw::DOFade(_noThanksGroup.Get(), 1.0f, _noThanksFadeDuration).SetTarget(this);
}

// Taps.

void SingleChestBox::OnFreeOpenClick() {
    if (opening_ || closing_) return;
    Support::PlaySound("ClickButtons");
    OpenChest();
}

void SingleChestBox::OnVideoClick() {
    if (opening_ || closing_ || videoPending_) return;
    Support::PlaySound("ClickButtons");
    // Stays set until the answer arrives, so further taps do not ask for a second video.
    videoPending_ = true;
    const Engine::Ref<SingleChestBox> self(this);
    // One handler for both the manager's result and the case without a manager. Success opens the
    // chest, no internet shows a message and closes afterwards, and anything else closes at once.
    auto answer = [self](AdActionResultType result) {
        SingleChestBox* box = self.Get();
        if (box == nullptr) return;
        box->videoPending_ = false;
        if (result == AdActionResultType::Success) {
            box->OpenChest();
        } else if (result == AdActionResultType::NoInternet) {
            Prize::ShowNoVideo([self] {
                // Tested again, because the box may be destroyed while the message is open.
                if (SingleChestBox* later = self.Get()) later->CloseThroughOverlay();
            });
        } else {
            box->CloseThroughOverlay();
        }
    };
    const auto manager = Modules::General::Services::AdvertisingManager();
    if (!manager) {
        // NotAvailable takes the last branch of the handler, so the box closes instead of waiting
        // for an answer that cannot come.
        answer(AdActionResultType::NotAvailable);
        return;
    }
    manager->TryShowAdByModule(AdModule::RewardedVideo, "single_chest", ResultCallback(answer));
}

void SingleChestBox::OnNoThanksClick() {
    if (opening_ || closing_) return;
    Support::PlaySound("ClickButtons");
    // Withdraws a video request that may still be waiting before the box leaves.
    if (auto* controller = RequestVideoShowController::Instance()) controller->CancelRequest();
    CloseThroughOverlay();
}

void SingleChestBox::OnGetClick() {
    // Only closing_ is tested. The reward is shown after opening_ was set, and nothing here clears
    // it, so testing it would make this button dead.
    if (closing_) return;
    Support::PlaySound("ClickButtons");
    CloseThroughOverlay();
}

void SingleChestBox::CloseThroughOverlay() {
    if (closing_) return;
    // Set before the overlay starts, so taps during the transition cannot begin a second close.
    // Close itself runs only when the overlay calls back.
    closing_ = true;
    const Engine::Ref<SingleChestBox> self(this);
    Support::ThroughOverlay(this, [self] {
        if (SingleChestBox* box = self.Get()) box->Close();
    });
}

// Opening.

void SingleChestBox::OpenChest() {
    if (opening_) return;
    opening_ = true;
    // ShowNoThanks may still be scheduled and bring the button back during the opening; it then
    // cannot be pressed.
    if (_noThanks) _noThanks->SetInteractable(false);
    if (_askPanel) _askPanel->SetActive(false);
    if (bubblePlate) bubblePlate->SetActive(false);
    if (_safe) _safe->Open();
    Support::PlaySound("ChestOpen");
    const Engine::Ref<SingleChestBox> self(this);
    // The one-second timer separates the opening of the safe from the reward.
    AutonomousTimer::Create(1.0f, System::Action<>([self] {
                                if (SingleChestBox* box = self.Get()) box->Revealed();
                            }));
}

void SingleChestBox::Revealed() {
    Support::PlaySound("ConfettiDrop");
    for (const auto& effect : _particleSystems) {
        if (!effect) continue;
        // Clear removes particles left from an earlier run, so each burst starts empty.
        effect->Clear();
        effect->Play();
    }
    if (_rewardPanel) _rewardPanel->SetActive(true);
    // Without an asset the name is empty: the event is still sent and the animation still plays,
    // but nothing is granted.
    const std::string name = asset ? asset->Name : std::string();
    Engine::Debug::Log("Prize Received: " + name);
    Prize::SendOpenLootbox("single", 1, name);
    if (asset) {
        if (Inventory* inventory = Support::TheInventory(); inventory != nullptr && inventory->Delivery)
            inventory->Delivery->ApplyPrize(asset.get());
        // The room's last item is recorded only if the asset has a catalogue entry and a context
        // was given to Init.
        if (auto info = Prize::FindInfo(*asset); info && mrContext) mrContext->LastItemReceived = info;
    }
    IconAnimation();
}

void SingleChestBox::IconAnimation() {
    Engine::Transform* icon = _icon ? _icon->transform() : nullptr;
    const Engine::Ref<SingleChestBox> self(this);
    if (icon != nullptr) {
        icon->SetLocalScale(Engine::Vector3::zero);
        // The resting height is read once, before any jump, so both jumps are measured from the
        // same level.
        const float y = icon->localPosition().y;
        Tw::Sequence sequence = Tw::NewSequence();
        sequence.Insert(0.0f, Tw::DOScale(icon, 1.0f, _iconScaleDuration));
        // Two yoyo loops of half the duration make one jump, up and back down. With a delay of 0.2
        // and a duration of 0.4 seconds the icon peaks at 0.4 and lands at 0.6, which is where the
        // second jump is inserted.
        sequence.Insert(_iconJumpDelay, Tw::DOLocalMoveY(icon, y + _iconFirstJumpOffset, _iconFirstJumpDuration * 0.5f)
                                            .SetEase(_iconJumpCurve)
                                            .SetLoops(2, Tw::LoopType::Yoyo));
        sequence.Insert(_iconJumpDelay + _iconFirstJumpDuration,
                        Tw::DOLocalMoveY(icon, y + _iconSecondJumpOffset, _iconSecondJumpDuration * 0.5f)
                            .SetEase(_iconJumpCurve)
                            .SetLoops(2, Tw::LoopType::Yoyo));
        // The idle animation starts only once the whole sequence is over, so it does not run
        // during the jumps.
        sequence.OnComplete([self] {
            if (SingleChestBox* box = self.Get(); box != nullptr && box->_iconIdleAnimation) box->_iconIdleAnimation->DOPlay();
        });
        sequence.SetTarget(this);
    }
    // The shine has its own sequence and runs beside the icon's, even when there is no icon. It
    // also has the box as target, so OnDestroy ends it.
    if (_shineAnimation) {
        Tw::Sequence shine = Tw::NewSequence();
        shine.AppendInterval(_shineScaleDelay);
        shine.Append(Tw::DOScale(_shineAnimation->transform(), 1.0f, _shineScaleDuration).SetEase(_shineScaleCurve));
        shine.OnComplete([self] {
            if (SingleChestBox* box = self.Get(); box != nullptr && box->_shineAnimation) box->_shineAnimation->DOPlay();
        });
        shine.SetTarget(this);
    }
}

}  // namespace Code
