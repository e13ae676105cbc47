/*
 * Polls availability and keeps the waiting state in the widgets themselves: whether the spinner
 * and counter objects are active is what later steps test. Init clears the tap and lays out the
 * parts, OnUpdate hides the waiting parts once a video turns up and decides whether the button can
 * be pressed, and OnClick either hands over to the owner or starts the wait. The tap flag outlasts
 * the frame updates, and Init is what clears it.
 */
#include "game/shell/VideoButton.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "framework/core/networking/ReachabilityHandler.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/IAdAvailabilitySender.h"
#include "game/shell/Spinner.h"

namespace Code {

using Modules::General::Abstraction::AdModule;

// Leaves out the callback, the countdown, the tap and analytics flags and hooked_, which start
// afresh. A copied true hooked_ would make HookClick skip the copy, which would then add no
// listener of its own.
VideoButton::VideoButton(const VideoButton& other)
    : Component(other),
      buttonSelf(other.buttonSelf),
      spinner(other.spinner),
      counter(other.counter),
      videoIcon(other.videoIcon),
      content(other.content),
      contentPositionWithoutIcon(other.contentPositionWithoutIcon),
      contentSizeDeltaWithoutIcon(other.contentSizeDeltaWithoutIcon),
      IsIteractable(other.IsIteractable),
      IsFreeRewardAvailable(other.IsFreeRewardAvailable),
      needCountdown(other.needCountdown),
      spinnerAlways(other.spinnerAlways),
      adModule(other.adModule),
      placement(other.placement) {}

void VideoButton::OnCreate() {
    Component::OnCreate();
    HookClick();
}

void VideoButton::HookClick() {
    Engine::Button* b = buttonSelf.Get();
    // Both OnCreate and Init come here, and a second listener would run OnClick twice a tap. With
    // no button bound the flag stays false, so a later Init tries again.
    if (b == nullptr || hooked_) return;
    hooked_ = true;
    const Engine::Ref<VideoButton> self(this);
    b->onClick.AddListener([self] {
        if (VideoButton* v = self.Get()) v->OnClick();
    });
}

bool VideoButton::IsVideoAvailable() const {
    // Offline, the manager is not asked at all and only a free reward counts.
    if (Modules::Networking::ReachabilityHandler::Instance().GetNetworkStatus() ==
        Modules::Networking::NetworkStatus::NotReachable)
        return IsFreeRewardAvailable;
    const auto manager = Modules::General::Services::AdvertisingManager();
    const bool video = manager && manager->IsAdModuleByPlacementAvailable(adModule, placement);
    return video || IsFreeRewardAvailable;
}

void VideoButton::Init(AdModule module, const std::string& newPlacement, System::Action<> callback) {
    adModule = module;
    placement = newPlacement;
    onSuccess = std::move(callback);
    tapped_ = false;
    HookClick();
    if (Engine::Button* b = buttonSelf.Get()) b->SetInteractable(true);
    IsIteractable = true;
    if (const auto balance = BalanceDataProvider::Instance()) {
        needCountdown = balance->WatchAdNeedCountdown();
        spinnerAlways = balance->WatchAdSpinnerAlways();
    }
    const bool available = IsVideoAvailable();
    // All parts go off first, so the early returns below leave a known layout. Without
    // spinnerAlways, the spinner waits for a tap that finds no video.
    ShowSpinner(false);
    ShowCounter(false);
    ShowIcon(false);
    counterStartTime.reset();
    if (!spinnerAlways) return;
    ShowSpinner(!available);
    ShowIcon(!SpinnerShown());
    if (!needCountdown) return;
    ShowCounter(!available);
    if (!available) counterStartTime = 0.0f;
}

void VideoButton::Reset() {
    // The callback is copied into the parameter, so moving it back into the member does not lose
    // it.
    Init(adModule, placement, onSuccess);
}

void VideoButton::Reset(const std::string& newPlacement) {
    Init(adModule, newPlacement, onSuccess);
}

void VideoButton::OnUpdate() {
    const bool available = IsVideoAvailable();
    if (available && SpinnerShown()) ShowSpinner(false);
    ShowIcon(!SpinnerShown());
    if (available && CounterShown()) ShowCounter(false);
    if (CounterShown()) {
        // Holds elapsed seconds, not a moment. The fraction is dropped: 0.9 still shows 7, 7.5
        // shows 0, and 8.0 gives -1, which hides the counter.
        counterStartTime = counterStartTime.value_or(0.0f) + Engine::Time::deltaTime();
        const int remaining = COUNTDOWN_SECONDS - static_cast<int>(std::trunc(*counterStartTime));
        if (remaining < 0) {
            ShowCounter(false);
        } else if (Engine::Text* text = counter.Get()) {
            text->SetText(std::to_string(remaining));
        }
    }
    if (IsFreeRewardAvailable) {
        if (Engine::RectTransform* c = content.Get()) {
            c->SetAnchoredPosition(contentPositionWithoutIcon);
            c->SetSizeDelta(contentSizeDeltaWithoutIcon);
        }
    }
    // After a successful tap the button waits to be bound again.
    const bool usable = available && !tapped_;
    if (Engine::Button* b = buttonSelf.Get()) b->SetInteractable(usable);
    IsIteractable = usable;
}

void VideoButton::OnClick() {
    if (!IsIteractable) return;
    // Asked again because the video may have gone since the last update set IsIteractable.
    if (IsVideoAvailable()) {
        if (Engine::Button* b = buttonSelf.Get()) b->SetInteractable(false);
        // The tap is recorded before the callback runs, so a Reset made inside it is not undone by
        // these lines afterwards.
        tapped_ = true;
        analyticsSend = false;
        IsIteractable = false;
        if (onSuccess) onSuccess();
        return;
    }
    // The flag is cleared by a tap that finds a video, not by Init, so rebinding the button does
    // not start a new series.
    if (!analyticsSend) {
        IAdAvailabilitySender::Current().SendAvailability("video_ads_available", placement, "not_available",
                                                          "rewarded");
        analyticsSend = true;
    }
    ShowSpinner(true);
    ShowIcon(false);
    // A countdown already begun keeps its elapsed time, so repeated taps do not restart it.
    if (!CounterShown() && !counterStartTime && needCountdown) counterStartTime = 0.0f;
    if (needCountdown) ShowCounter(true);
}

bool VideoButton::SpinnerShown() const {
    const Spinner* s = spinner.Get();
    // A missing spinner counts as hidden, which lets the icon show even while no video is
    // available.
    return s != nullptr && s->gameObject()->activeSelf();
}

bool VideoButton::CounterShown() const {
    const Engine::Text* c = counter.Get();
    return c != nullptr && c->gameObject()->activeSelf();
}

void VideoButton::ShowSpinner(bool shown) {
    if (Spinner* s = spinner.Get()) shown ? s->Show() : s->Hide();
}

void VideoButton::ShowCounter(bool shown) {
    if (Engine::Text* c = counter.Get()) c->gameObject()->SetActive(shown);
}

void VideoButton::ShowIcon(bool shown) {
    if (Engine::Image* i = videoIcon.Get()) i->gameObject()->SetActive(shown);
}

}  // namespace Code
