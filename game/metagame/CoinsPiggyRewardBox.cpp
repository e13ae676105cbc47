/*
 * Plays the periodic gift as one timeline: the piggy appears, coins pop up and fly into it, the
 * bank is credited, and the reward label grows and shrinks. The credit is a step inside that
 * timeline, so code running earlier must add the reward to the bank's content itself, while Ending
 * reads the new total. Ending then either shrinks the piggy away and hides the box, or, with a
 * full bank, opens the piggy bank box and hides once that one is done. Both routes finish in Hide,
 * which runs onHide.
 */
#include "game/metagame/CoinsPiggyRewardBox.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/Inventory.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/UserActivityChecker.h"

namespace Code {

namespace Tw = Engine::Tween;
namespace Support = RewardBoxSupport;

namespace {

// Without balance data the reward is 30 and the maximum 50, so one gift doesn't fill an empty
// bank.
int PeriodicReward() {
    const auto balance = BalanceDataProvider::Instance();
    return balance ? balance->CoinsBoxPeriodicReward() : 30;
}

int MaxAmount() {
    const auto balance = BalanceDataProvider::Instance();
    return balance ? balance->CoinsBoxMaxAmount() : 50;
}

int Content() {
    Inventory* inventory = Support::TheInventory();
    return inventory != nullptr ? inventory->BucksBox() : 0;
}

// Indices 1 and 2 have sounds of their own; 0 and anything from 3 up share the first. LandSound
// follows the same pattern.
const char* AppearSound(int i) {
    return i == 1 ? "StarMini2" : i == 2 ? "StarMini3" : "StarMini1";
}

const char* LandSound(int i) {
    return i == 1 ? "Star02" : i == 2 ? "Star03" : "Star01";
}

void Scale(Engine::Transform* transform, float scale) {
    if (transform != nullptr) transform->SetLocalScale(Engine::Vector3::one * scale);
}

}  // namespace

// Puts every element in its hidden starting state before the tweens are built. Coins are hidden by
// scale and must be active again, because landing deactivates them.
void CoinsPiggyRewardBox::ResetElements() {
    for (const auto& coin : coins) {
        if (!coin) continue;
        coin->gameObject()->SetActive(true);
        Scale(coin.Get(), 0.0f);
    }
    Scale(piggyIcon.Get(), 0.0f);
    Scale(glow.Get(), 0.0f);
    if (rewardLabel) {
        Scale(rewardLabel->transform(), 0.0f);
        std::string label = std::to_string(PeriodicReward());
        // A reward of 30 is shown as "+30".
        label.insert(label.begin(), '+');
        rewardLabel->SetText(label);
    }
    if (background) {
        Engine::Color color = background->color();
        color.a = 0.0f;
        background->SetColor(color);
    }
}

void CoinsPiggyRewardBox::Init(System::Action<> onHideValue) {
    onHide = std::move(onHideValue);
    ResetElements();
    const Engine::Ref<CoinsPiggyRewardBox> self(this);
    Tw::Sequence show = Tw::NewSequence();
    if (background)
        show.Insert(0.0f, Tw::DOFade(background.Get(), backgroundTargetAlpha, backgroundFadeInDuration).SetEase(backgroundFadeInCurve));
    if (piggyIcon) show.Insert(0.0f, Tw::DOScale(piggyIcon.Get(), 1.0f, piggyScaleUpDuration).SetEase(piggyScaleUpCurve));
    if (glow) show.Insert(0.0f, Tw::DOScale(glow.Get(), 1.0f, piggyScaleUpDuration).SetEase(piggyScaleUpCurve));
    // Appended after the inserted fades and scales, so the delay counts from the end of the
    // longest of them.
    show.AppendInterval(coinsAppearanceDelay);

    // The coins get a sequence of their own, so their insert times count from the start of this
    // phase and not of the whole show. With an offset of 0.1, coin 2 starts 0.2 s into it. An
    // empty slot is skipped but keeps its time.
    Tw::Sequence appear = Tw::NewSequence();
    const int count = static_cast<int>(coins.size());
    for (int i = 0; i < count; ++i) {
        Engine::Transform* coin = coins[static_cast<std::size_t>(i)].Get();
        if (coin == nullptr) continue;
        appear.Insert(coinsAppearanceTimeOffset * static_cast<float>(i),
                      Tw::DOScale(coin, 1.0f, coinsScaleUpDuration).SetEase(coinsScaleUpCurve).OnStart([i] {
                          Support::PlaySound(AppearSound(i));
                      }));
    }
    show.Append(appear);

    Tw::Sequence fly = Tw::NewSequence();
    // This is a local position, and the coins move in local space too, so the coins and
    // coinsTarget need parents with the same coordinate space.
    const Engine::Vector3 target = coinsTarget ? coinsTarget->localPosition() : Engine::Vector3::zero;
    for (int i = 0; i < count; ++i) {
        Engine::Transform* coin = coins[static_cast<std::size_t>(i)].Get();
        if (coin == nullptr) continue;
        const float start = coinsAppearanceTimeOffset * static_cast<float>(i);
        const Engine::Ref<Engine::Transform> coinRef(coin);
        // Decided by index, so the final slot of coins must be filled for the confetti to play.
        const bool last = i == count - 1;
        fly.Insert(start, Tw::DOLocalMove(coin, target, coinsFlightDuration).OnComplete([self, coinRef, i, last] {
            Support::PlaySound(LandSound(i));
            if (coinRef) coinRef->gameObject()->SetActive(false);
            CoinsPiggyRewardBox* box = self.Get();
            if (!last || box == nullptr) return;
            Support::PlaySound("ConfettiDrop");
            if (box->confettiEffect) box->confettiEffect->Play();
            // The bank isn't credited until every coin has landed, hence the sum. With a reward of
            // 30 and a maximum of 50, a bank at 20 sets off the big confetti and one at 10
            // doesn't.
            if (PeriodicReward() + Content() >= MaxAmount())
                for (const auto& effect : box->bigConfetti)
                    if (effect) effect->Play();
        }));
        if (piggyIcon)
            fly.Insert(start + coinsFlightDuration, Tw::DOScale(piggyIcon.Get(), piggyBounceTargetScale, piggyBounceDuration * 0.5f)
                                                        .SetEase(piggyBounceCurve)
                                                        .SetLoops(2, Tw::LoopType::Yoyo));
    }
    show.Append(fly);
    // The credit and the time of the gift are recorded in the same step, so one isn't stored
    // without the other. It comes before the label and before Ending, which relies on the updated
    // content.
    show.AppendCallback([] {
        if (Inventory* inventory = Support::TheInventory()) inventory->IncreaseBucksBoxValue(PeriodicReward(), nullptr, {});
        UserActivityChecker::Instance().UpdateCoinsBoxPeriodicRewardTime();
    });
    if (rewardLabel) {
        Engine::Transform* label = rewardLabel->transform();
        show.Append(Tw::DOScale(label, 1.0f, rewardLabelScaleUpDuration).SetEase(rewardLabelScaleUpCurve));
        show.Append(Tw::DOScale(label, 0.0f, rewardLabelScaleDownDuration).SetEase(rewardLabelScaleDownCurve));
    }
    show.OnComplete([self] {
        if (CoinsPiggyRewardBox* box = self.Get()) box->Ending();
    });
    show.SetTarget(this);
}

void CoinsPiggyRewardBox::OnDestroy() {
    Tw::Kill(this, false);
    UIMessageBox::OnDestroy();
}

// Runs once, after the credit, and picks the exit by whether the bank is now full.
void CoinsPiggyRewardBox::Ending() {
    if (ended_) return;
    ended_ = true;
    const Engine::Ref<CoinsPiggyRewardBox> self(this);
    Tw::Sequence ending = Tw::NewSequence();
    // Keeps the sequence lasting at least hideDelay even when there is no piggy or glow to shrink.
    // The shrink tweens are inserted at its end and run together.
    ending.AppendInterval(hideDelay);
    if (Content() < MaxAmount()) {
        if (piggyIcon) ending.Insert(hideDelay, Tw::DOScale(piggyIcon.Get(), 0.0f, piggyScaleDownDuration).SetEase(piggyScaleDownCurve));
        if (glow) ending.Insert(hideDelay, Tw::DOScale(glow.Get(), 0.0f, piggyScaleDownDuration).SetEase(piggyScaleDownCurve));
        ending.OnComplete([self] {
            if (CoinsPiggyRewardBox* box = self.Get()) box->Hide();
        });
    } else {
        ending.OnComplete([self] {
            CoinsPiggyRewardBox* box = self.Get();
            if (box == nullptr) return;
            // The piggy and glow aren't shrunk on this route; the switch to the piggy bank box
            // happens under the overlay instead.
            Support::UnderOverlay(box, [self] {
                CoinsPiggyRewardBox* gift = self.Get();
                if (gift == nullptr) return;
                // Passed on as the other box's onHide, so this box stays open beneath it, and its
                // own onHide runs only after the piggy bank has closed.
                auto piggyHidden = System::Action<>([self] {
                    if (CoinsPiggyRewardBox* later = self.Get()) later->Hide();
                });
                UIManager* ui = Support::TheUI();
                if (ui == nullptr || !ui->Messages)
                    piggyHidden();
                else
                    ui->Messages->ShowCoinsPiggyBox(piggyHidden);
            });
        });
    }
    ending.SetTarget(this);
}

// Empties onHide before closing, so a second call can't run it again, and calls it only after
// Close.
void CoinsPiggyRewardBox::Hide() {
    System::Action<> hide = std::move(onHide);
    onHide = {};
    Close();
    if (hide) hide();
}

}  // namespace Code
