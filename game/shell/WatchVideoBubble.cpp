/*
 * Carries one offer from its display to the answer of the video. Show places the bubble and stores
 * the reward callback, OnClick hides it and makes the request, and OnAdResult either spends the
 * callback or leads to OfferAgain. The callback stays stored through failed tries, so a repeated
 * offer needs no new Show. Steps that finish later hold a Ref and look the bubble up again when
 * they run.
 */
#include "game/shell/WatchVideoBubble.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "game/shell/Env.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/SoundHelper.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"

namespace Code {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;

namespace {

// Gives null without an Env or its sound helper; callers then skip the music and carry on.
SoundHelper* Sound() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Sound.get() : nullptr;
}

}  // namespace

// Copies the layout and the button but no callbacks, reward name or hooked_, so a copy adds its
// own click listener when it is created.
WatchVideoBubble::WatchVideoBubble(const WatchVideoBubble& other)
    : Component(other),
      ownTransform(other.ownTransform),
      image(other.image),
      positionOffset(other.positionOffset),
      buttonAvailable(other.buttonAvailable),
      button(other.button) {}

void WatchVideoBubble::OnCreate() {
    Component::OnCreate();
    HookClick();
    // A new bubble stays hidden and takes no taps until Show.
    SetButtonInteractable(false);
    SetIsShowing(false);
    buttonAvailable = true;
}

Engine::Button* WatchVideoBubble::Button() const {
    return button.Get();
}

void WatchVideoBubble::SetButton(Engine::Button* value) {
    // Setting the same button again must not clear hooked_, or HookClick would add a second
    // listener and one tap would run OnClick twice.
    if (button.Get() == value) return;
    button = Engine::Ref<Engine::Button>(value);
    hooked_ = false;
    HookClick();
}

void WatchVideoBubble::HookClick() {
    Engine::Button* b = button.Get();
    if (b == nullptr || hooked_) return;
    hooked_ = true;
    const Engine::Ref<WatchVideoBubble> self(this);
    const Engine::Ref<Engine::Button> hooked(b);
    // A button replaced by SetButton no longer reaches the bubble.
    b->onClick.AddListener([self, hooked] {
        if (WatchVideoBubble* bubble = self.Get(); bubble != nullptr && bubble->button.Get() == hooked.Get())
            bubble->OnClick();
    });
}

bool WatchVideoBubble::IsShowing() const {
    return gameObject()->activeSelf();
}

void WatchVideoBubble::SetIsShowing(bool showing) {
    gameObject()->SetActive(showing);
}

void WatchVideoBubble::Show(Engine::Vector2 position, std::shared_ptr<Engine::Sprite> icon,
                            const std::string& rewardName, System::Action<> onVideoShowed_) {
    Engine::Image* picture = image.Get();
    if (Engine::RectTransform* own = ownTransform.Get()) {
        const auto* imageRect = picture ? dynamic_cast<const Engine::RectTransform*>(picture->transform()) : nullptr;
        const Engine::Rect size = imageRect ? imageRect->rect() : Engine::Rect();
        const float screenWidth = static_cast<float>(Engine::Screen::Width());
        const float screenHeight = static_cast<float>(Engine::Screen::Height());
        const Engine::Vector3 local = own->localPosition();
        // The point's share of the screen is applied to the image's size: x 540 on a screen 1080
        // wide, with an image 160 wide, gives 80 before the offset. A screen side of zero leaves
        // just the offset and avoids the division.
        own->SetLocalPosition(Engine::Vector3(
            (screenWidth > 0.0f ? position.x / screenWidth * size.width : 0.0f) + positionOffset.x,
            (screenHeight > 0.0f ? position.y / screenHeight * size.height : 0.0f) + positionOffset.y,
            local.z + positionOffset.z));
    }
    onVideoShowed = std::move(onVideoShowed_);
    videoRewardName = rewardName;
    if (picture != nullptr) {
        // A missing icon counts as zero width and takes the same path as an empty one.
        const float iconWidth = icon ? icon->rect().width : 0.0f;
        if (iconWidth > 0.0f) {
            picture->sprite = icon;
            if (auto* imageRect = dynamic_cast<Engine::RectTransform*>(picture->transform())) {
                const float width = imageRect->rect().width;
                // Keeps the width and fits the height to the icon's proportions: a width of 160
                // with a 200 by 100 icon gives a height of 80.
                imageRect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                                     width * icon->rect().height / iconWidth);
            }
        } else {
            Engine::Debug::LogWarning("WatchVideoBubble: the reward's icon has no width; the image is left as it was");
        }
    }
    // Undoes the disabling done by OnCreate or an earlier tap; showing alone would bring back a
    // bubble that cannot be pressed.
    SetButtonInteractable(true);
    SetIsShowing(true);
}

void WatchVideoBubble::Hide() {
    SetIsShowing(false);
}

void WatchVideoBubble::OnClick() {
    if (!buttonAvailable) return;
    if (ButtonClickAction) ButtonClickAction();
    // Done before the request, because an answer may come at once, as it does below without a
    // manager. Hiding after it could cover a bubble that was just offered again.
    SetButtonInteractable(false);
    SetIsShowing(false);
    if (SoundHelper* sound = Sound()) sound->StopMusic();
    const Engine::Ref<WatchVideoBubble> self(this);
    auto answer = System::Action<AdActionResultType>([self](AdActionResultType result) {
        if (WatchVideoBubble* bubble = self.Get()) bubble->OnAdResult(result);
    });
    const auto manager = Modules::General::Services::AdvertisingManager();
    if (!manager) {
        Engine::Debug::LogWarning("WatchVideoBubble: no advertising manager; the video is not available");
        // Takes the same path as a real answer, so the music restarts, AdCompletedAction runs and
        // the offer returns.
        answer(AdActionResultType::NotAvailable);
        return;
    }
    manager->TryShowAdByModule(AdModule::RewardedVideo, kPlacement, std::move(answer));
}

void WatchVideoBubble::OnAdResult(AdActionResultType result) {
    SetButtonInteractable(true);
    if (SoundHelper* sound = Sound()) sound->PlayMusic(kMusicAfterVideo);
    if (AdCompletedAction) AdCompletedAction();
    if (result != AdActionResultType::Success) {
        Env* env = Env::Instance();
        const Engine::Ref<WatchVideoBubble> self(this);
        auto offerAgain = System::Action<>([self] {
            if (WatchVideoBubble* bubble = self.Get()) bubble->OfferAgain();
        });
        // The checks run left to right, so each pointer is tested before it is followed. The
        // action is passed without a move because the fallback below still needs it.
        if (env == nullptr || !env->UI || !env->UI->Messages ||
            env->UI->Messages->ShowInfoBox(Tarv::ExtensionsBase::Translate(kNoVideoKey), offerAgain) == nullptr) {
            // Without the box the bubble is offered again at once rather than never.
            Engine::Debug::LogError("WatchVideoBubble: the no-video box cannot be shown; the bubble is offered again");
            offerAgain();
        }
        return;
    }
    // Taken out before it runs, so a second Success finds an empty action, and a Show called from
    // inside the reward keeps the callback it stores.
    System::Action<> reward = std::exchange(onVideoShowed, System::Action<>([] {}));
    if (reward) reward();
}

// Reuses the place, icon and callback of the last Show.
void WatchVideoBubble::OfferAgain() {
    SetIsShowing(true);
    SetButtonInteractable(true);
}

void WatchVideoBubble::SetButtonInteractable(bool interactable) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

}  // namespace Code
