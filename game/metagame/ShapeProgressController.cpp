/*
 * Keeps the bar in step with the star wallet. Enabling it subscribes to the star event and
 * refreshes; each gain leads to UpdateContent, which either spends the stars and starts the
 * receive animation or redraws icon, fill and text. currentState gates this loop: while a receive
 * runs, UpdateContent returns at once, and the end of the tween clears the state and calls it
 * again, which picks up the stars that came in meanwhile.
 */
#include "game/metagame/ShapeProgressController.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ContentItemIconRef.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"

namespace Code {

namespace Tw = Engine::Tween;
using AssetType = ContentAsset::AssetType;

namespace {

Inventory* TheInventory() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Inventory.get() : nullptr;
}

const ContentManager* TheContent() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Content.get() : nullptr;
}

void SetShown(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

void SetSprite(const Engine::Ref<Engine::Image>& image, const Engine::AssetRef<Engine::Sprite>& sprite) {
    if (image) image->sprite = sprite.Get();
}

}  // namespace

// Takes over references and tuning values only. The copy starts in state None without an icon, so
// two bars do not both unload the same icon reference.
ShapeProgressController::ShapeProgressController(const ShapeProgressController& other)
    : Engine::Component(other),
      shapeImage(other.shapeImage),
      progressImage(other.progressImage),
      shapeFadedImage(other.shapeFadedImage),
      maskImage(other.maskImage),
      text(other.text),
      completeValue(other.completeValue),
      receiveCurve(other.receiveCurve),
      receiveScale(other.receiveScale),
      receiveDuration(other.receiveDuration) {}

void ShapeProgressController::OnEnable() {
    Engine::Component::OnEnable();
    if (Inventory* inventory = TheInventory())
        inventory->OnStarsCountUpdated.Add(Inventory::WalletEvent::Handler::Bind<&ShapeProgressController::OnStarsChanged>(
            Engine::Ref<ShapeProgressController>(this)));
    UpdateContent();
}

void ShapeProgressController::OnDisable() {
    // Pairs with the Add in OnEnable, so a disabled bar gets no star events and enabling it again
    // does not subscribe it twice.
    if (Inventory* inventory = TheInventory())
        inventory->OnStarsCountUpdated.Remove(
            Inventory::WalletEvent::Handler::Bind<&ShapeProgressController::OnStarsChanged>(this));
    Engine::Component::OnDisable();
}

void ShapeProgressController::OnDestroy() {
    // StartReceive names this object as the tween's target, which is how the kill finds it.
    // Passing false stops the tween without completing it, so its end callback does not start
    // another purchase during destruction.
    Tw::Kill(this, false);
    ReleaseIcon();
    Engine::Component::OnDestroy();
}

void ShapeProgressController::OnStarsChanged(int amount, Engine::Ref<Engine::Transform> /*animationRoot*/,
                                             System::Action<> /*callback*/) {
    if (amount > 0) UpdateContent();
}

void ShapeProgressController::ReleaseIcon() {
    if (currentItemIconRef) Engine::Resources::UnloadAsset(currentItemIconRef);
    currentItemIconRef.reset();
}

bool ShapeProgressController::UpdateContent() {
    if (currentState == ShapeProgressState::ReceivingShape) return false;
    Inventory* inventory = TheInventory();
    const Inventory::Element* next = inventory != nullptr ? inventory->GetNext(AssetType::Shape) : nullptr;
    // A missing inventory ends here as well, so the inventory pointer is valid in the rest of the
    // method.
    if (next == nullptr) {
        gameObject()->SetActive(false);
        return false;
    }
    int price = inventory->GetNextShapeStarsPrice();
    if (price < 1) {
        Engine::Debug::LogError("[ShapeProgressController] the shape '" + next->Info.Name + "' costs " +
                                std::to_string(price) + " stars; it counts as 1");
        price = 1;
    }
    // Copied so that the name does not depend on the inventory's element while ReceiveShape
    // changes the inventory.
    const std::string name = next->Info.Name;
    // TrySpendStars has the last word: if it refuses, the code goes on to the plain progress
    // display. With 12 stars and a price of 10 the bar shows 10/10, and the 2 stars left count in
    // the check after the animation.
    if (inventory->Stars() >= price && inventory->TrySpendStars(price, nullptr, {})) {
        inventory->ReceiveShape(name, true, true, false);
        if (progressImage) progressImage->SetFillAmount(completeValue);
        if (text) text->SetText(std::to_string(price) + "/" + std::to_string(price));
        StartReceive();
        return true;
    }
    ReleaseIcon();
    if (const ContentManager* content = TheContent()) currentItemIconRef = content->LoadContentItemIconRef(AssetType::Shape, name);
    // Covers both a missing content manager and a failed load, since ReleaseIcon has already
    // emptied the reference.
    if (!currentItemIconRef) {
        if (shapeFadedImage) {
            SetShown(shapeFadedImage, false);
            SetShown(shapeImage, false);
            if (text) text->gameObject()->SetActive(false);
        }
        return false;
    }
    SetShown(shapeImage, true);
    if (text) text->gameObject()->SetActive(true);
    SetSprite(maskImage, currentItemIconRef->AlternativeIcon);
    if (shapeFadedImage) {
        SetSprite(shapeFadedImage, currentItemIconRef->AlternativeIcon);
        SetShown(shapeFadedImage, true);
    }
    SetSprite(shapeImage, currentItemIconRef->Icon);
    const int stars = inventory->Stars();
    // completeValue is the fill that looks full: 3 of 12 stars make a part of 0.25, and with a
    // completeValue of 0.8 the image gets 0.2. The text is not clamped, so after a refused spend
    // it can read 15/12.
    const float part = std::clamp(static_cast<float>(stars) / static_cast<float>(price), 0.0f, 1.0f);
    if (progressImage) progressImage->SetFillAmount(part * completeValue);
    if (text) text->SetText(std::to_string(stars) + "/" + std::to_string(price));
    return true;
}

void ShapeProgressController::StartReceive() {
    currentState = ShapeProgressState::ReceivingShape;
    const Engine::Ref<ShapeProgressController> self(this);
    // Two loops of half the duration each: with the default 0.5 seconds, 0.25 up to receiveScale
    // and 0.25 back to the starting scale.
    Tw::DOScale(transform(), receiveScale, receiveDuration * 0.5f)
        .SetEase(receiveCurve)
        .SetLoops(2, Tw::LoopType::Yoyo)
        .SetTarget(this)
        .SetLink(this)
        .OnComplete([self] {
            ShapeProgressController* bar = self.Get();
            if (bar == nullptr) return;
            // The state has to be cleared first, or UpdateContent would stop at its guard and the
            // bar would stay full.
            bar->currentState = ShapeProgressState::None;
            bar->UpdateContent();
        });
}

}  // namespace Code
