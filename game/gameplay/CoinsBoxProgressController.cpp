/*
 * Turns each piggy-bank change into an animation and makes sure its callback is run. A change is
 * parked in pending_ under a key, the key travels through the flight and bounce closures, and
 * Release at the bounce's peak redraws the bar and runs the callback. The closures hold a Ref to
 * the bar and test it, since the bar may be destroyed before they run. OnDestroy ends whatever is
 * still parked.
 */
#include "game/gameplay/CoinsBoxProgressController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/metagame/ChangeCallback.h"
#include "game/metagame/CoinsFlightController.h"
#include "game/metagame/CounterBounce.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/RoomManager.h"

namespace Code {

namespace Tw = Engine::Tween;

namespace {

Inventory* CurrentInventory() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Inventory.get() : nullptr;
}

// Prefers the gameplay controller's camera and falls back to the main camera when any link on the
// way to it is missing.
Engine::Camera* GameplayCamera() {
    Env* env = Env::Instance();
    GameplayRoom* room = env != nullptr && env->Rooms ? env->Rooms->GameplayRoom() : nullptr;
    GameplayController* controller = room != nullptr ? room->Controller.Get() : nullptr;
    if (controller != nullptr && controller->Camera) return controller->Camera.Get();
    return Engine::Camera::main();
}

}  // namespace

// Copies the references and settings but leaves pending_, nextKey_ and subscribed_ at their
// defaults. The copy therefore never runs the original's held callbacks, and it subscribes for
// itself in its own OnEnable.
CoinsBoxProgressController::CoinsBoxProgressController(const CoinsBoxProgressController& other)
    : Component(other),
      canvasCamera(other.canvasCamera),
      mainRoot(other.mainRoot),
      progressBar(other.progressBar),
      newIcon(other.newIcon),
      canvasGroup(other.canvasGroup),
      flightController(other.flightController),
      simpleCoinsOrigin(other.simpleCoinsOrigin),
      sparks(other.sparks),
      rewardLabel(other.rewardLabel),
      shouldHightlightFull(other.shouldHightlightFull),
      flyingMoveCurve(other.flyingMoveCurve),
      flyingScaleCurve(other.flyingScaleCurve),
      targetScale(other.targetScale),
      flyingDuration(other.flyingDuration),
      bounceCurve(other.bounceCurve),
      targetBounceScale(other.targetBounceScale),
      bounceDuration(other.bounceDuration),
      isDynamicShowingEnabled(other.isDynamicShowingEnabled),
      fadeCurve(other.fadeCurve),
      fadeInDuration(other.fadeInDuration),
      fadeOutDuration(other.fadeOutDuration),
      fadeOutDelay(other.fadeOutDelay),
      rewardLabelScaleUpCurve(other.rewardLabelScaleUpCurve),
      rewardLabelScaleUpDuration(other.rewardLabelScaleUpDuration),
      rewardLabelScaleDownCurve(other.rewardLabelScaleDownCurve),
      rewardLabelScaleDownDuration(other.rewardLabelScaleDownDuration) {}

void CoinsBoxProgressController::OnEnable() {
    Component::OnEnable();
    // Changes made while the bar was disabled raised no event here, so the fill is read afresh.
    UpdateBar();
    if (Inventory* inventory = CurrentInventory(); inventory != nullptr && !subscribed_) {
        inventory->OnBucksBoxValueUpdated.Add(
            Inventory::WalletEvent::Handler::Bind<&CoinsBoxProgressController::OnBucksBoxValueUpdated>(
                Engine::Ref<CoinsBoxProgressController>(this)));
        subscribed_ = true;
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(isDynamicShowingEnabled ? 0.0f : 1.0f);
    if (Engine::Text* label = rewardLabel.Get()) label->gameObject()->SetActive(false);
}

void CoinsBoxProgressController::OnDisable() {
    Unsubscribe();
    Component::OnDisable();
}

void CoinsBoxProgressController::OnDestroy() {
    Unsubscribe();
    // Tweens are killed before the held callbacks run, so no animation of this bar goes on during
    // the cleanup. Releasing from the front runs the callbacks in the order the changes came.
    Tw::Kill(this);
    // A change whose animation was cut still ends.
    while (!pending_.empty()) Release(pending_.front().first);
    Component::OnDestroy();
}

void CoinsBoxProgressController::Unsubscribe() {
    if (!subscribed_) return;
    // The flag is cleared even when the inventory is already gone, so a later OnEnable can
    // subscribe again.
    subscribed_ = false;
    if (Inventory* inventory = CurrentInventory())
        inventory->OnBucksBoxValueUpdated.Remove(
            Inventory::WalletEvent::Handler::Bind<&CoinsBoxProgressController::OnBucksBoxValueUpdated>(this));
}

void CoinsBoxProgressController::UpdateBar() {
    Inventory* inventory = CurrentInventory();
    const BalanceDataProvider* balance = BalanceDataProvider::Instance().get();
    const int coins = inventory != nullptr ? inventory->BucksBox() : 0;
    const int maximum = balance != nullptr ? balance->CoinsBoxMaxAmount() : 0;
    // A maximum of 0 (or less) shows an empty bar.
    const float fill = maximum > 0 ? static_cast<float>(coins) / static_cast<float>(maximum) : 0.0f;
    // With 50 coins of 200 the fill is 0.25. Coins above the maximum give more than 1, as nothing
    // is clamped here.
    if (Engine::Image* bar = progressBar.Get()) bar->SetFillAmount(fill);
    if (Engine::Image* icon = newIcon.Get())
        icon->gameObject()->SetActive(shouldHightlightFull && maximum > 0 && coins >= maximum);
}

void CoinsBoxProgressController::OnBucksBoxValueUpdated(int amount, Engine::Ref<Engine::Transform> animationRoot,
                                                        System::Action<> callback) {
    System::Action<> taken = ChangeCallback::Take(callback);
    // An amount of 0 still animates. A negative amount skips both animations, so the bar is
    // redrawn and the callback runs at once.
    if (amount >= 0 && animationRoot) {
        PlayFull(animationRoot.Get(), Hold(std::move(taken)));
        return;
    }
    if (amount >= 0 && simpleCoinsOrigin) {
        if (Engine::Text* label = rewardLabel.Get()) label->SetText(fmt::format("+{}", amount));
        PlaySimple(Hold(std::move(taken)));
        return;
    }
    UpdateBar();
    if (taken) taken();
}

// Several changes can be animating at once. A key keeps naming the same entry while others are
// added and erased, which an index or iterator into the vector would not.
int CoinsBoxProgressController::Hold(System::Action<> callback) {
    const int key = nextKey_++;
    pending_.emplace_back(key, std::move(callback));
    return key;
}

void CoinsBoxProgressController::Release(int key) {
    auto found = std::find_if(pending_.begin(), pending_.end(), [key](const auto& held) { return held.first == key; });
    if (found == pending_.end()) return;
    // The entry leaves pending_ before the callback runs. The callback may then cause another
    // change that grows the vector, and a second Release with the same key finds nothing and
    // returns.
    System::Action<> callback = std::move(found->second);
    pending_.erase(found);
    UpdateBar();
    if (callback) callback();
}

void CoinsBoxProgressController::PlayFull(Engine::Transform* root, int key) {
    if (isDynamicShowingEnabled) FadeIn();
    // Without both cameras and the bar the target stays the root's own position, so the root only
    // shrinks in place.
    Engine::Vector3 target = root->position();
    Engine::Camera* ui = canvasCamera.Get();
    Engine::Camera* world = GameplayCamera();
    Engine::Image* bar = progressBar.Get();
    if (ui != nullptr && world != nullptr && bar != nullptr) {
        // The bar and the root are seen by different cameras, so the bar's position is carried
        // over through viewport space. The bar gives x and y and the root's distance from the
        // world camera gives z: a bar at (0.5, 0.9) and a root at depth 10 make (0.5, 0.9, 10),
        // which the world camera turns back into a world point.
        const Engine::Vector3 depth = world->WorldToViewportPoint(root->position());
        Engine::Vector3 under = ui->WorldToViewportPoint(bar->transform()->position());
        under.z = depth.z;
        target = world->ViewportToWorldPoint(under);
    }
    Engine::Ref<CoinsBoxProgressController> self(this);
    Tw::Sequence flight = Tw::NewSequence();
    flight.Append(Tw::DOMove(root, target, flyingDuration).SetEase(flyingMoveCurve))
        .Join(Tw::DOScale(root, root->localScale() * targetScale, flyingDuration).SetEase(flyingScaleCurve))
        .SetTarget(this)
        .OnComplete([self, key] {
            if (CoinsBoxProgressController* bar = self.Get()) {
                bar->UpdateBar();
                // A delay of -1 tells Bounce not to fade the bar out, which keeps a permanently
                // shown bar visible.
                bar->Bounce(key, bar->isDynamicShowingEnabled ? bar->fadeOutDelay : -1.0f);
            }
        });
}

void CoinsBoxProgressController::PlaySimple(int key) {
    Engine::Transform* origin = simpleCoinsOrigin.Get();
    if (Engine::Text* label = rewardLabel.Get()) {
        Engine::Transform* at = label->transform();
        at->SetPosition(origin->position());
        // Scaled to zero before it is activated, so the label grows from nothing instead of
        // flashing at its old size.
        at->SetLocalScale(Engine::Vector3::zero);
        label->gameObject()->SetActive(true);
        Engine::Ref<Engine::Text> shown(label);
        Tw::Sequence scale = Tw::NewSequence();
        scale.Append(Tw::DOScale(at, 1.0f, rewardLabelScaleUpDuration).SetEase(rewardLabelScaleUpCurve))
            .Append(Tw::DOScale(at, 0.0f, rewardLabelScaleDownDuration).SetEase(rewardLabelScaleDownCurve))
            .SetTarget(this)
            .OnComplete([shown] {
                if (Engine::Text* hidden = shown.Get()) hidden->gameObject()->SetActive(false);
            });
    }
    FadeIn();
    Engine::Ref<CoinsBoxProgressController> self(this);
    // Used both as the flight's callback and directly, so without a flight controller the bounce
    // starts at once and the held callback still gets released.
    auto bounce = [self, key] {
        if (CoinsBoxProgressController* bar = self.Get()) bar->Bounce(key, 0.0f);
    };
    if (CoinsFlightController* flight = flightController.Get())
        flight->ProcessCoinsAnimation(origin, System::Action<>(bounce));
    else
        bounce();
}

// Passes CounterBounce two callbacks: the first plays the sparks and releases the key, the second
// starts the fade-out if the delay is 0 or more.
void CoinsBoxProgressController::Bounce(int key, float fadeOutDelaySeconds) {
    Engine::Ref<CoinsBoxProgressController> self(this);
    CounterBounce::Play(
        this, mainRoot.Get(), targetBounceScale, bounceCurve, bounceDuration,
        [self, key] {
            if (CoinsBoxProgressController* bar = self.Get()) {
                if (Engine::ParticleSystem* particles = bar->sparks.Get()) particles->Play();
                bar->Release(key);
            }
        },
        [self, fadeOutDelaySeconds] {
            if (CoinsBoxProgressController* bar = self.Get(); bar != nullptr && fadeOutDelaySeconds >= 0.0f)
                bar->FadeOut(fadeOutDelaySeconds);
        });
}

void CoinsBoxProgressController::FadeIn() {
    if (Engine::CanvasGroup* group = canvasGroup.Get())
        Tw::DOFade(group, 1.0f, fadeInDuration).SetEase(fadeCurve).SetTarget(this);
}

void CoinsBoxProgressController::FadeOut(float delay) {
    if (Engine::CanvasGroup* group = canvasGroup.Get())
        Tw::DOFade(group, 0.0f, fadeOutDuration).SetEase(fadeCurve).SetDelay(delay).SetTarget(this);
}

}  // namespace Code
