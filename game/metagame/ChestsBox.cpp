/*
 * Runs a box of chests that are opened with keys or by watching ads, one of which can hold the
 * best prize. Init wires the buttons, draws the prize's chest and lets the chests appear in turn.
 * A tap leads to OpenChest, directly or through an interstitial, and the chest's callback then
 * pays coins or reveals the prize. Each opened chest stays in _openingChests until its coins are
 * paid or the prize is collected, and that set holds back both ways of closing. UpdatePanels is
 * the common end of these paths: it refreshes the key and ask panels and starts the final close.
 */
#include "game/metagame/ChestsBox.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "framework/core/scheduler/Scheduler.h"
#include "game/metagame/ChestItem.h"
#include "game/metagame/ContentDelivery.h"
#include "game/metagame/PrizeBoxSupport.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/metagame/Safe.h"
#include "game/shell/CakesPanel.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIOverlay.h"
#include "game/shell/VideoButton.h"

namespace Code {

namespace Tw = Engine::Tween;
namespace Support = RewardBoxSupport;
namespace Prize = PrizeBoxSupport;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using ResultCallback = Modules::General::Abstraction::IAdvertisingManager::ResultCallback;

namespace {
const void* Target(Engine::Object* owner) {
    // The pointer is first an Engine::Object*, so the result is the address of that base, which
    // can differ from the derived object's own address under multiple inheritance.
    return static_cast<const void*>(owner);
}
}  // namespace

bool ChestsBox::IsChestOpened(int index) const {
    return index >= 0 && index < static_cast<int>(opened_.size()) && opened_[static_cast<std::size_t>(index)];
}

void ChestsBox::Wire() {
    // Init may run again on the same box; the listeners must be added only once, or one tap would
    // count twice.
    if (wired_) return;
    wired_ = true;
    const Engine::Ref<ChestsBox> self(this);
    if (_openForAd)
        _openForAd->Init(AdModule::RewardedVideo, "multiple_chests", System::Action<>::Bind<&ChestsBox::OnVideoClick>(self));
    if (_noThanks) _noThanks->onClick.AddListener(System::Action<>::Bind<&ChestsBox::OnNoThanksClick>(self));
    if (_get) _get->onClick.AddListener(System::Action<>::Bind<&ChestsBox::OnGetClick>(self));
    for (int i = 0; i < static_cast<int>(_chests.size()); ++i) {
        ChestItem* chest = _chests[static_cast<std::size_t>(i)].Get();
        // An empty slot is skipped but keeps its index, so positions in _chests and opened_ always
        // match.
        if (chest == nullptr) continue;
        if (chest->_safe) chest->_safe->gameObject()->SetActive(false);
        if (chest->Button)
            chest->Button->onClick.AddListener(System::Action<>([self, i] {
                if (ChestsBox* box = self.Get()) box->OnChestClick(i);
            }));
    }
    opened_.assign(_chests.size(), false);
}

void ChestsBox::Init(std::shared_ptr<ContentAsset> prizeValue, std::shared_ptr<MetagameRoomContext> mrContextValue) {
    Wire();
    UpdatePanels();
    prize = std::move(prizeValue);
    mrContext = std::move(mrContextValue);
    // The index -1 matches no chest, so without a prize each chest pays coins and OpenChest does
    // not touch the empty prize pointer.
    _bestPrizeIndex = prize && !_chests.empty() ? Prize::Draw(static_cast<int>(_chests.size())) : -1;
    if (_bestPrizePanel) _bestPrizePanel->SetActive(prize != nullptr);
    if (prize) {
        Prize::FitIcon(_bestPrizeIcon.Get(), prize->Icon);
        Prize::FitIcon(_rewardIcon.Get(), prize->Icon);
    }
    // The key panel starts hidden even if there are keys; the refresh at the end of the sequence
    // finds it inactive and shows it.
    if (_cakesPanel) _cakesPanel->gameObject()->SetActive(false);
    if (_rewardPanel) _rewardPanel->SetActive(false);
    const Engine::Ref<ChestsBox> self(this);
    Tw::Sequence appear = Tw::NewSequence();
    for (int i = 0; i < static_cast<int>(_chests.size()); ++i) {
        ChestItem* chest = _chests[static_cast<std::size_t>(i)].Get();
        if (chest == nullptr) continue;
        // The listener has to be in place before the safe is activated below, since the appear
        // animation's event is what enables the button.
        chest->TurnOffButtonUntilAnimationEvent();
        const Engine::Ref<ChestItem> item(chest);
        // The chests come one after another: chest 0 at once, chest 4 after four times the offset.
        appear.InsertCallback(_chestsAppearanceOffset * static_cast<float>(i), [item] {
            if (item && item->_safe) item->_safe->gameObject()->SetActive(true);
        });
    }
    appear.AppendCallback([self] {
        if (ChestsBox* box = self.Get()) box->UpdatePanels();
    });
    // Makes the box the sequence's target, so that Kill in OnDestroy also stops a sequence still
    // running.
    appear.SetTarget(this);
    chestCount = 0;
}

void ChestsBox::OnDestroy() {
    Tw::Kill(this, false);
    // Pending delayed calls for this box, such as the one that shows the no-thanks button or the
    // final close, are dropped here.
    if (auto* scheduler = Modules::General::Scheduler::InstanceIfExist()) scheduler->UnscheduleAllMethodForTarget(Target(this));
    // The delayed close that would have released this overlay has just been cancelled, so it must
    // be closed here or it would stay up.
    if (closingOverlay_) closingOverlay_->Close();
    closingOverlay_.reset();
    UIMessageBox::OnDestroy();
}

// Taps.

void ChestsBox::OnChestClick(int index) {
    // IsChestOpened answers false for an index out of range, so the bounds need their own check.
    if (mboxClosing || IsChestOpened(index) || index < 0 || index >= static_cast<int>(_chests.size())) return;
    Support::PlaySound("ClickButtons");
    // A key is tried first. Only when none can be spent does the tap ask for an interstitial.
    if (_cakesPanel && _cakesPanel->TrySpendCake()) {
        OpenChest(index);
        return;
    }
    if (inInterstitialProgress) return;
    const auto manager = Modules::General::Services::AdvertisingManager();
    if (!manager) return;
    // Set before the request, because an answer arriving during the call clears the flag, and
    // setting it afterwards would then block later ads.
    inInterstitialProgress = true;
    const Engine::Ref<ChestsBox> self(this);
    manager->TryShowAdByModule(AdModule::Interstitial, "9ChestInterstitial",
                               ResultCallback([self, index](AdActionResultType result) {
                                   if (ChestsBox* box = self.Get()) box->OnInterstitial(index, result);
                               }));
}

void ChestsBox::OnInterstitial(int index, AdActionResultType result) {
    inInterstitialProgress = false;
    // Shown and closed, watched or skipped, counts as an ad viewed; nothing shown leaves it closed.
    if (result != AdActionResultType::Success && result != AdActionResultType::Skip) return;
    advertisementViewed = true;
    // While the ad was up the box may have begun to close or this chest may have been opened
    // another way. The ad still counts as viewed, but nothing is opened twice.
    if (!mboxClosing && !IsChestOpened(index)) OpenChest(index);
    UpdatePanels();
}

void ChestsBox::OpenChest(int index) {
    // Until an ad has been viewed, a tap on the best prize's chest moves the prize to another
    // closed chest. With nine chests, 0 and 4 open and the prize in 5, a tap on 5 gives the
    // candidates 1, 2, 3, 6, 7 and 8; a draw of 3 puts the prize in chest 6 and chest 5 pays
    // coins. If 5 is the last closed chest, the prize stays there.
    if (!advertisementViewed && index == _bestPrizeIndex) {
        std::vector<int> candidates;
        for (int i = 0; i < static_cast<int>(_chests.size()); ++i)
            if (i != index && !IsChestOpened(i) && _openingChests.count(i) == 0) candidates.push_back(i);
        if (candidates.empty())
            Engine::Debug::LogWarning("[ChestsBox] no closed chest to move the best prize to; it stays");
        else
            _bestPrizeIndex = candidates[static_cast<std::size_t>(Prize::Draw(static_cast<int>(candidates.size())))];
    }
    // Marked before the animation starts, so a second tap during the opening is refused.
    opened_[static_cast<std::size_t>(index)] = true;
    ++_openedChests;
    // CoinsPaid removes a coin chest from this set and OnGetClick the prize chest; until then the
    // box cannot close.
    _openingChests.insert(index);
    NoThanksInteractable();
    Support::LightPulse();
    ChestItem* chest = _chests[static_cast<std::size_t>(index)].Get();
    const Engine::Ref<ChestsBox> self(this);
    std::string reward;
    if (index == _bestPrizeIndex) {
        reward = prize->Name;
        auto revealed = System::Action<>([self] {
            if (ChestsBox* box = self.Get()) box->RevealPrize();
        });
        if (chest != nullptr)
            chest->Open(prize->Icon, revealed);
        else
            revealed();
    } else {
        // The amount is a multiple of 5 starting at 10; a draw of 7 pays 35 coins and is reported
        // as soft_35.
        const int coins = Engine::Random::Range(2, 10) * 5;
        reward = "soft_" + std::to_string(coins);
        const Engine::Ref<ChestItem> item(chest);
        // Runs when the chest reports its coins, not at the tap. The amount was fixed beforehand,
        // so the text shown, the payment and the report agree.
        auto opened = System::Action<>([self, item, index, coins] {
            ChestsBox* box = self.Get();
            if (box == nullptr) return;
            Support::LightPulse();
            box->paidCoins_ += coins;
            // Handed to the inventory with the payment, so the chest leaves _openingChests when
            // that callback runs. With no inventory it runs at once, as the box would otherwise
            // wait for ever.
            auto paid = System::Action<>([self, index] {
                if (ChestsBox* later = self.Get()) later->CoinsPaid(index);
            });
            Inventory* inventory = Support::TheInventory();
            if (inventory == nullptr)
                paid();
            else
                inventory->AddBucks(coins, item ? item->CoinsRoot() : nullptr, paid, "reward", "open_lootbox");
        });
        // With no chest object there is no animation to wait for, so the coins are paid directly.
        if (chest != nullptr)
            chest->Open(coins, opened);
        else
            opened();
    }
    ++chestCount;
    Prize::SendOpenLootbox("keys", chestCount, reward);
}

void ChestsBox::RevealPrize() {
    Support::LightPulse();
    if (prize) Prize::FitIcon(_rewardIcon.Get(), prize->Icon);
    const Engine::Ref<ChestsBox> self(this);
    // The reward panel, the delivery of the prize and the effects all wait for the overlay step.
    // The prize's chest remains in _openingChests meanwhile, and until the player taps Get.
    Support::ThroughOverlay(this, [self] {
        ChestsBox* box = self.Get();
        if (box == nullptr) return;
        if (box->_rewardPanel) box->_rewardPanel->SetActive(true);
        if (Inventory* inventory = Support::TheInventory(); inventory != nullptr && inventory->Delivery)
            inventory->Delivery->ApplyPrize(box->prize.get());
        if (auto info = Prize::FindInfo(*box->prize); info && box->mrContext) box->mrContext->LastItemReceived = info;
        if (box->_particles) box->_particles->SetActive(true);
        Support::PlaySound("ConfettiDrop");
    });
}

// The chest must leave the set before UpdatePanels, which looks at the set to enable the no-thanks
// button and to decide on closing.
void ChestsBox::CoinsPaid(int index) {
    CoinsHaptics();
    _openingChests.erase(index);
    UpdatePanels();
}

void ChestsBox::CoinsHaptics() {
    Support::LightPulse();
    Tw::Sequence pulses = Tw::NewSequence();
    // These pulses follow the immediate one above, each after an interval: a count of 3 gives four
    // pulses in all.
    for (int i = 0; i < _coinsHapticCount; ++i) pulses.AppendInterval(_coinsHapticInterval).AppendCallback([] { Support::LightPulse(); });
    pulses.SetTarget(this);
}

void ChestsBox::OnGetClick() {
    // A tap counts only while the prize's chest is waiting to be collected and the reward panel is
    // on screen.
    if (_openingChests.count(_bestPrizeIndex) == 0 || !_rewardPanel || !_rewardPanel->activeSelf()) return;
    Support::PlaySound("ClickButtons");
    const Engine::Ref<ChestsBox> self(this);
    Support::ThroughOverlay(this, [self] {
        ChestsBox* box = self.Get();
        if (box == nullptr) return;
        if (box->_rewardPanel) box->_rewardPanel->SetActive(false);
        // Collecting ends the prize chest's opening. If it was the last one, the UpdatePanels that
        // follows starts the final close.
        box->_openingChests.erase(box->_bestPrizeIndex);
        box->UpdatePanels();
    });
}

void ChestsBox::OnVideoClick() {
    if (mboxClosing) return;
    Support::PlaySound("ClickButtons");
    const auto manager = Modules::General::Services::AdvertisingManager();
    const Engine::Ref<ChestsBox> self(this);
    // One handler serves the ad's answer and the case without an ad manager. Success gives 3 keys
    // and also counts as an ad viewed, so the best prize no longer moves; a skipped video gives
    // nothing here, unlike an interstitial.
    auto answer = [self](AdActionResultType result) {
        ChestsBox* box = self.Get();
        if (box == nullptr) return;
        if (result == AdActionResultType::Success) {
            box->advertisementViewed = true;
            if (Inventory* inventory = Support::TheInventory()) inventory->AddKeys(3, nullptr, {});
        } else if (result == AdActionResultType::NoInternet) {
            Prize::ShowNoVideo();
        }
        box->UpdatePanels();
    };
    if (!manager) {
        answer(AdActionResultType::NotAvailable);
        return;
    }
    manager->TryShowAdByModule(AdModule::RewardedVideo, "multiple_chests", ResultCallback(answer));
}

void ChestsBox::OnNoThanksClick() {
    // A chest still opening keeps the box: its coins or prize are on their way.
    if (mboxClosing || !_openingChests.empty()) return;
    Support::PlaySound("ClickButtons");
    mboxClosing = true;
    chestCount = 0;
    Close();
}

void ChestsBox::NoThanksInteractable() {
    // The button is disabled while any chest is still opening, matching the check in
    // OnNoThanksClick.
    if (_noThanks) _noThanks->SetInteractable(_openingChests.empty());
}

// Panels.

void ChestsBox::UpdatePanels() {
    if (mboxClosing) return;
    Inventory* inventory = Support::TheInventory();
    const bool hasKey = inventory != nullptr && inventory->Keys() > 0;
    if (CakesPanel* panel = _cakesPanel.Get()) {
        // Acts only when the panel's active state differs from having a key, so a refresh with
        // nothing changed does not call Show again.
        if (hasKey != panel->gameObject()->activeSelf()) {
            if (hasKey) {
                panel->gameObject()->SetActive(true);
                panel->Show({});
            } else {
                const Engine::Ref<CakesPanel> keys(panel);
                // The panel is deactivated in Hide's callback and not before, so it stays active
                // while it is being hidden.
                panel->Hide(System::Action<>([keys] {
                    if (keys) keys->gameObject()->SetActive(false);
                }));
            }
        }
    }
    // The box is finished at kChestCount chests, a constant and not the size of _chests, so the
    // two have to agree.
    const int total = kChestCount;
    const bool ask = !hasKey && _openedChests < total;
    if (_askPanel) _askPanel->SetActive(ask);
    if (_openForAd) _openForAd->Reset();
    // Only the change from not asking to asking hides the no-thanks button and starts its delay;
    // further refreshes leave it alone. If the player gets keys and spends them all with chests
    // still closed, asking begins anew and so does the delay.
    if (ask && !askShown_) {
        if (_noThanks) _noThanks->gameObject()->SetActive(false);
        if (_noThanksGroup) _noThanksGroup->SetAlpha(0.0f);
        Modules::General::Scheduler::Instance().CallMethodWithDelay(
            this, System::Action<>::Bind<&ChestsBox::ShowNoThanks>(Engine::Ref<ChestsBox>(this)), _noThanksDelay, false);
    }
    askShown_ = ask;
    NoThanksInteractable();

    if (_openedChests >= total && _openingChests.empty() && !alreadyClosing) {
        // Set when the overlay is asked for, so the box closes once.
        alreadyClosing = true;
        CloseAll();
    }
}

void ChestsBox::ShowNoThanks() {
    if (_noThanks) _noThanks->gameObject()->SetActive(true);
    // The group's alpha was set to 0 when the asking began, so the button fades in from invisible.
    if (_noThanksGroup) Tw::DOFade(_noThanksGroup.Get(), 1.0f, _noThanksFadeDuration).SetTarget(this);
}

void ChestsBox::CloseAll() {
    const Engine::Ref<ChestsBox> self(this);
    // Runs after closingDelay. The overlay is released first and its pointer cleared, so OnDestroy
    // does not close it a second time; mboxClosing then makes later taps and refreshes return
    // early.
    auto closeNow = System::Action<>([self] {
        ChestsBox* box = self.Get();
        if (box == nullptr) return;
        if (box->closingOverlay_) box->closingOverlay_->Close();
        box->closingOverlay_.reset();
        box->mboxClosing = true;
        box->chestCount = 0;
        box->Close();
    });
    auto reached = [self, closeNow](std::shared_ptr<OverlayInstance> request) {
        ChestsBox* box = self.Get();
        if (box == nullptr) {
            // If the box is gone by the time the overlay is reached, nobody else holds this
            // request to close it.
            if (request) request->Close();
            return;
        }
        // The box keeps the overlay up through the delay; the ask panel is switched off once the
        // overlay has been reached.
        box->closingOverlay_ = std::move(request);
        if (box->_askPanel) box->_askPanel->SetActive(false);
        Modules::General::Scheduler::Instance().CallMethodWithDelay(box, closeNow, box->closingDelay, false);
    };
    UIManager* ui = Support::TheUI();
    if (ui == nullptr || !ui->Overlay) {
        // Without an overlay the same path runs with an empty request, so the box still closes
        // after the same delay.
        reached(nullptr);
        return;
    }
    ui->Overlay->Set(this, Support::kOverlayColor, OverlayInstance::ReachedCallback(reached));
}

}  // namespace Code
