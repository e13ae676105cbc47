/*
 * Keeps two displays of the held keys, a number and a row of slots, in step with the inventory.
 * Each listens to the key event while enabled and reads the count afresh from the inventory
 * instead of adding up amounts. A change with a root goes through Fly, which moves the root to the
 * display and ends in ArrivedFromFlight, where the bounce and the callback follow. When no flight
 * can start, the display is updated and the callback runs at once.
 */
#include "game/metagame/KeyCounters.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/metagame/ChangeCallback.h"
#include "game/metagame/CounterBounce.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"

namespace Code {

namespace Tw = Engine::Tween;

namespace {

Inventory* TheInventory() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Inventory.get() : nullptr;
}

// No environment or no inventory counts as zero keys, so the displays can refresh before either
// exists.
int HeldKeys() {
    Inventory* inventory = TheInventory();
    return inventory != nullptr ? inventory->Keys() : 0;
}

void Run(const System::Action<>& callback) {
    if (callback) callback();
}

template <class C, auto M>
void Listen(C* counter, bool add) {
    Inventory* inventory = TheInventory();
    if (inventory == nullptr) return;
    // Added through the counter's handle; the raw form equals it for the removal, which may run
    // while the counter is being destroyed and its handle is gone.
    if (add)
        inventory->OnKeysCountUpdated.Add(Inventory::WalletEvent::Handler::template Bind<M>(Engine::Ref<C>(counter)));
    else
        inventory->OnKeysCountUpdated.Remove(Inventory::WalletEvent::Handler::template Bind<M>(counter));
}

// Flies the root to the target's place; false (nothing started) when that place is unknown.
template <class C>
bool Fly(C* owner, const Engine::Transform* target, const Engine::Ref<Engine::Transform>& root,
         System::Action<> callback) {
    Engine::Vector3 point;
    // Everything the flight needs is checked before the first tween starts, so a false return
    // leaves the root untouched and the caller can show the change directly.
    if (target == nullptr || !root ||
        !KeyFlightPoint(owner->canvasCamera.Get(), Engine::Camera::main(), *target, *root, point))
        return false;
    Engine::Transform* key = root.Get();
    // The target is relative to the present scale: a key at scale 2 with targetScale 0.1 shrinks
    // to 0.2.
    Tw::DOScale(key, key->localScale() * owner->targetScale, owner->flyingDuration).SetEase(owner->flyingScaleCurve);
    const Engine::Ref<C> self(owner);
    // Completion and kill both lead to arrive, so the callback sits in a shared holder that the
    // first of them empties. Thus it runs at most once, and also when the flight is cut short.
    auto once = std::make_shared<System::Action<>>(std::move(callback));
    auto arrive = [self, once] {
        System::Action<> taken = std::move(*once);
        *once = {};
        // If the counter is gone by the time of arrival, the callback is still run, so whoever
        // waits for the key is not left hanging.
        if (C* counter = self.Get())
            counter->ArrivedFromFlight(std::move(taken));
        else
            Run(taken);
    };
    Tw::DOMove(key, point, owner->flyingDuration).SetEase(owner->flyingMoveCurve).OnComplete(arrive).OnKill(arrive);
    return true;
}

}  // namespace

bool KeyFlightPoint(const Engine::Camera* canvasCamera, const Engine::Camera* gameplayCamera,
                    const Engine::Transform& target, const Engine::Transform& root, Engine::Vector3& point) {
    if (canvasCamera == nullptr || gameplayCamera == nullptr) return false;
    Engine::Vector3 viewport = canvasCamera->WorldToViewportPoint(target.position());
    // x and y come from the canvas camera, the depth from the gameplay camera. The depth has to be
    // replaced because a distance before one camera means nothing to the other.
    viewport.z = gameplayCamera->WorldToViewportPoint(root.position()).z;
    point = gameplayCamera->ViewportToWorldPoint(viewport);
    return true;
}

// The number.

void KeysCounterController::OnEnable() {
    Engine::Component::OnEnable();
    Listen<KeysCounterController, &KeysCounterController::OnKeysChanged>(this, true);
    ShowCount();
}

void KeysCounterController::OnDisable() {
    Listen<KeysCounterController, &KeysCounterController::OnKeysChanged>(this, false);
    Engine::Component::OnDisable();
}

void KeysCounterController::OnDestroy() {
    Tw::Kill(this, true);
    Engine::Component::OnDestroy();
}

void KeysCounterController::ShowCount() {
    if (Engine::Text* label = text.Get()) label->SetText(std::to_string(HeldKeys()));
}

void KeysCounterController::OnKeysChanged(int /*amount*/, Engine::Ref<Engine::Transform> animationRoot,
                                          System::Action<> callback) {
    // The callback passed on is the taken one, not the argument. Fly receives a copy of it, so it
    // is still there to run when no flight starts.
    System::Action<> mine = ChangeCallback::Take(callback);
    if (Fly(this, transform(), animationRoot, mine)) return;
    ShowCount();
    Run(mine);
}

void KeysCounterController::ArrivedFromFlight(System::Action<> callback) {
    // Finishes a bounce still under way, so that the new one starts from the resting scale and not
    // from halfway.
    Tw::Kill(this, true);
    const Engine::Ref<KeysCounterController> self(this);
    CounterBounce::Play(this, transform(), targetBounceScale, bounceCurve, bounceDuration, [self, callback] {
        // The number changes during the bounce and is read at that moment, so when two keys land
        // close together it shows the newest total.
        if (KeysCounterController* counter = self.Get()) counter->ShowCount();
        Run(callback);
    });
}

// The row of slots.

Engine::Transform* KeysProgressController::CurrentKey() const {
    const int held = HeldKeys();
    // Two keys held give keys[1]. No keys, or more keys than slots, give none, and the change is
    // then shown without a flight.
    if (held < 1 || held > static_cast<int>(keys.size())) return nullptr;
    return keys[held - 1].Get();
}

void KeysProgressController::OnEnable() {
    Engine::Component::OnEnable();
    Listen<KeysProgressController, &KeysProgressController::OnKeysChanged>(this, true);
    ShowSlots();
}

void KeysProgressController::OnDisable() {
    Listen<KeysProgressController, &KeysProgressController::OnKeysChanged>(this, false);
    Engine::Component::OnDisable();
}

void KeysProgressController::OnDestroy() {
    Tw::Kill(this, true);
    Engine::Component::OnDestroy();
}

void KeysProgressController::ShowSlots() {
    const int held = HeldKeys();
    // Slots below the count are on and the others off: with two keys and three slots, 0 and 1 are
    // on and 2 is off.
    for (int i = 0; i < static_cast<int>(keys.size()); ++i)
        if (Engine::Transform* slot = keys[i].Get()) slot->gameObject()->SetActive(i < held);
}

void KeysProgressController::OnKeysChanged(int /*amount*/, Engine::Ref<Engine::Transform> animationRoot,
                                           System::Action<> callback) {
    System::Action<> mine = ChangeCallback::Take(callback);
    if (Fly(this, CurrentKey(), animationRoot, mine)) return;
    ShowSlots();
    Run(mine);
}

void KeysProgressController::ArrivedFromFlight(System::Action<> callback) {
    // The slots come first, so that the slot about to bounce is active and visible.
    ShowSlots();
    Engine::Transform* slot = CurrentKey();
    const Engine::Vector3 own = transform()->localScale();
    if (slot == nullptr) {
        Run(callback);
        return;
    }
    // The slot bounces to a multiple of the row's own scale and back, beside any earlier bounce.
    const Engine::Vector3 base = slot->localScale();
    // Dividing by the slot's own scale cancels it out: with the row at 2, the slot at 0.5 and a
    // bounce scale of 1.1 the factor is 4.4, and 0.5 x 4.4 = 2.2 is 1.1 times the row. A slot of
    // zero width would divide by zero and takes the plain factor.
    const float factor = base.x != 0.0f ? targetBounceScale * own.x / base.x : targetBounceScale;
    CounterBounce::Play(this, slot, factor, bounceCurve, bounceDuration, [callback] { Run(callback); });
}

}  // namespace Code
