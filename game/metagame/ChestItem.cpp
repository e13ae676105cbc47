/*
 * Plays the opening of one chest: a shared start, then timers that release the effects and the
 * caller's callback. Both Open overloads begin with StartOpening, which locks the button and opens
 * the safe. The coin version then uses two timers, while the prize version does all the rest in
 * one. Timer callbacks hold a Ref to the chest and check it, so they do nothing once the chest is
 * gone.
 */
#include "game/metagame/ChestItem.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/AutonomousTimer.h"
#include "game/metagame/PrizeBoxSupport.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/metagame/Safe.h"
#include "game/shell/AnimationEventsListener.h"

namespace Code {

namespace Support = RewardBoxSupport;

Engine::Transform* ChestItem::CoinsRoot() const {
    // Without a coin image the flight starts from the chest itself.
    return coinsImage ? coinsImage->transform() : transform();
}

bool ChestItem::Interactable() const {
    return Button && Button->interactable();
}

void ChestItem::TurnOffButtonUntilAnimationEvent() {
    // With no listener there would be no event to switch the button back on, so it is left as it
    // is.
    if (!animationEventsListener) return;
    if (Button) Button->SetInteractable(false);
    const Engine::Ref<ChestItem> self(this);
    animationEventsListener->AddListener(System::Action<>([self] {
        if (ChestItem* chest = self.Get(); chest != nullptr && chest->Button) chest->Button->SetInteractable(true);
    }));
}

void ChestItem::StartOpening() {
    Support::PlaySound("ChestOpen");
    if (Button) Button->SetInteractable(false);
    if (_safe) _safe->Open();
}

void ChestItem::Open(int coins, System::Action<> onAnimationOpened) {
    StartOpening();
    const Engine::Ref<ChestItem> self(this);
    AutonomousTimer::Create(kConfettiDelay, System::Action<>([self] {
                                ChestItem* chest = self.Get();
                                if (chest == nullptr) return;
                                Support::PlaySound("ConfettiDrop");
                                Support::PlayEffect(chest->confetti.Get());
                            }));
    // The caller's callback runs only if the chest still exists at 1.8 s, which is 0.8 s after the
    // confetti.
    AutonomousTimer::Create(kCoinsDelay, System::Action<>([self, coins, opened = std::move(onAnimationOpened)] {
                                if (!self) return;
                                if (opened) opened();
                                // The chest is looked up again because the callback just run may
                                // have destroyed it.
                                ChestItem* chest = self.Get();
                                if (chest == nullptr || !chest->_coinsAmount) return;
                                chest->_coinsAmount->SetText(std::to_string(coins));
                                chest->_coinsAmount->gameObject()->SetActive(true);
                            }));
}

void ChestItem::Open(std::shared_ptr<Engine::Sprite> prize, System::Action<> onAnimationOpened) {
    StartOpening();
    const Engine::Ref<ChestItem> self(this);
    AutonomousTimer::Create(kConfettiDelay,
                            System::Action<>([self, prize = std::move(prize), opened = std::move(onAnimationOpened)] {
                                if (!self) return;
                                Support::PlaySound("ConfettiDrop");
                                Support::PlayEffect(self->confetti.Get());
                                // The callback comes before the icon, so whatever it starts is
                                // under way when the prize shows; as it may destroy the chest, the
                                // Ref is read anew afterwards.
                                if (opened) opened();
                                ChestItem* chest = self.Get();
                                if (chest == nullptr || !chest->_prizeIcon) return;
                                PrizeBoxSupport::FitIcon(chest->_prizeIcon.Get(), prize);
                                chest->_prizeIcon->gameObject()->SetActive(true);
                            }));
}

}  // namespace Code
