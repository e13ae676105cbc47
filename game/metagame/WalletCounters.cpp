/*
 * Keeps three wallet labels in step with the inventory, which they reach through Env and hear
 * through its change events while enabled. A change arrives with an amount, a possible animation
 * root and a callback; a spend is shown at once, while a gain may first play a coin flight, a
 * bounce or both. The label is then rewritten from the inventory's current balance, not by adding
 * the amount, so overlapping changes settle on the same number. Each route runs the callback or
 * hands it on, even if the counter has gone by then.
 */
#include "game/metagame/WalletCounters.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/metagame/ChangeCallback.h"
#include "game/metagame/CoinsFlightController.h"
#include "game/metagame/CounterBounce.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"

namespace Code {

namespace Tw = Engine::Tween;

namespace {

Inventory* TheInventory() {
    Env* env = Env::Instance();
    // Null before Env exists or while it holds no inventory; the callers then leave labels and
    // subscriptions as they are.
    return env != nullptr ? env->Inventory.get() : nullptr;
}

void Show(const Engine::Ref<Engine::Text>& text, int value) {
    if (Engine::Text* label = text.Get()) label->SetText(std::to_string(value));
}

void Run(const System::Action<>& callback) {
    if (callback) callback();
}

// M is a template argument so that adding and removing bind the same method; the event is picked
// by member pointer, which lets coins and stars share this code.
template <class C, auto M>
void Listen(C* counter, Inventory::WalletEvent Inventory::*event, bool add) {
    Inventory* inventory = TheInventory();
    if (inventory == nullptr) return;
    // Added through the counter's handle; the raw form equals it for the removal, which may run
    // while the counter is being destroyed and its handle is gone.
    if (add)
        (inventory->*event).Add(Inventory::WalletEvent::Handler::template Bind<M>(Engine::Ref<C>(counter)));
    else
        (inventory->*event).Remove(Inventory::WalletEvent::Handler::template Bind<M>(counter));
}

}  // namespace

// Coins, with a bounce.

void BucksCounterController::OnEnable() {
    Engine::Component::OnEnable();
    Listen<BucksCounterController, &BucksCounterController::OnBucksChanged>(this, &Inventory::OnBucksCountUpdated, true);
    ShowBalance();
}

void BucksCounterController::OnDisable() {
    Listen<BucksCounterController, &BucksCounterController::OnBucksChanged>(this, &Inventory::OnBucksCountUpdated, false);
    Engine::Component::OnDisable();
}

void BucksCounterController::OnDestroy() {
    Tw::Kill(this, true);
    Engine::Component::OnDestroy();
}

void BucksCounterController::ShowBalance() {
    if (Inventory* inventory = TheInventory()) Show(text, inventory->Bucks());
}

void BucksCounterController::OnBucksChanged(int amount, Engine::Ref<Engine::Transform> animationRoot,
                                            System::Action<> callback) {
    // The branches below use mine, not callback, and each must run it or pass it on exactly once.
    System::Action<> mine = ChangeCallback::Take(callback);
    if (amount <= 0) {
        ShowBalance();
        Run(mine);
        return;
    }
    if (flightController && animationRoot) {
        const Engine::Ref<BucksCounterController> self(this);
        flightController->ProcessCoinsAnimation(animationRoot.Get(), System::Action<>([self, mine] {
                                                    // The counter may be gone when the flight ends, so
                                                    // the handle is asked again: a living counter
                                                    // bounces and passes mine on, otherwise mine is just
                                                    // run.
                                                    if (BucksCounterController* counter = self.Get())
                                                        counter->Bounce(mine);
                                                    else
                                                        Run(mine);
                                                }));
        return;
    }
    Bounce(mine);
}

void BucksCounterController::Bounce(System::Action<> callback) {
    // A gain can arrive during a bounce; the old tweens are ended first so that two bounces do not
    // drive the same transform.
    Tw::Kill(this, true);
    const Engine::Ref<BucksCounterController> self(this);
    CounterBounce::Play(this, transform(), gainAnimationScale, gainAnimationCurve, gainAnimationDuration,
                        [self, callback] {
                            // The label keeps its old number until the bounce ends: with 100 shown
                            // and a gain of 20, it turns to 120 only here, before the callback
                            // runs.
                            if (BucksCounterController* counter = self.Get()) counter->ShowBalance();
                            Run(callback);
                        });
}

// Coins, plain.

void CoinsCounter::OnCreate() {
    Engine::Component::OnCreate();
    ShowBalance();
}

void CoinsCounter::OnEnable() {
    Engine::Component::OnEnable();
    Listen<CoinsCounter, &CoinsCounter::OnBucksChanged>(this, &Inventory::OnBucksCountUpdated, true);
    // Changes made while disabled were not heard, so the balance is compared with the last shown
    // count: 50 shown against 70 held rewrites the text, 50 against 50 leaves it.
    if (Inventory* inventory = TheInventory(); inventory != nullptr && inventory->Bucks() != _count) ShowBalance();
}

void CoinsCounter::OnDisable() {
    Listen<CoinsCounter, &CoinsCounter::OnBucksChanged>(this, &Inventory::OnBucksCountUpdated, false);
    Engine::Component::OnDisable();
}

void CoinsCounter::ShowBalance() {
    if (Inventory* inventory = TheInventory()) {
        _count = inventory->Bucks();
        Show(_counter, _count);
    }
}

void CoinsCounter::OnBucksChanged(int amount, Engine::Ref<Engine::Transform> animationRoot,
                                  System::Action<> callback) {
    System::Action<> mine = ChangeCallback::Take(callback);
    if (amount > 0 && animationRoot && flightController) {
        const Engine::Ref<CoinsCounter> self(this);
        flightController->ProcessCoinsAnimation(animationRoot.Get(), System::Action<>([self, mine] {
                                                    // Unlike the direct path below, mine runs before the
                                                    // label is rewritten, so a balance it changes is
                                                    // included; the handle is read afterwards in case it
                                                    // destroyed the counter.
                                                    Run(mine);
                                                    if (CoinsCounter* counter = self.Get()) counter->ShowBalance();
                                                }));
        return;
    }
    ShowBalance();
    Run(mine);
}

// Stars.

void StarsCounterController::OnEnable() {
    Engine::Component::OnEnable();
    Listen<StarsCounterController, &StarsCounterController::OnStarsChanged>(this, &Inventory::OnStarsCountUpdated,
                                                                            true);
    ShowBalance();
}

void StarsCounterController::OnDisable() {
    Listen<StarsCounterController, &StarsCounterController::OnStarsChanged>(this, &Inventory::OnStarsCountUpdated,
                                                                            false);
    Engine::Component::OnDisable();
}

void StarsCounterController::OnDestroy() {
    Tw::Kill(this, true);
    Engine::Component::OnDestroy();
}

void StarsCounterController::ShowBalance() {
    if (Inventory* inventory = TheInventory()) Show(text, inventory->Stars());
}

void StarsCounterController::OnStarsChanged(int amount, Engine::Ref<Engine::Transform> /*animationRoot*/,
                                            System::Action<> callback) {
    System::Action<> mine = ChangeCallback::Take(callback);
    if (amount <= 0) {
        ShowBalance();
        Run(mine);
        return;
    }
    // A star gain bounces at once, with no flight before it.
    Tw::Kill(this, true);
    const Engine::Ref<StarsCounterController> self(this);
    CounterBounce::Play(this, transform(), gainAnimationScale, gainAnimationCurve, gainAnimationDuration,
                        [self, mine] {
                            if (StarsCounterController* counter = self.Get()) counter->ShowBalance();
                            Run(mine);
                        });
}

}  // namespace Code
