/*
 * Runs the rating prompt from its creation to its single close. Show instantiates the template and
 * hands over the close action, OnEnable wires the buttons, OnStart empties the stars, and star
 * taps set the rating that the rate button reads. The rate and close buttons both call ClosePopup
 * and then Report, where 0 stands for closing without a rating. The close action is how the
 * hosting box learns that it should close, so it also runs when no popup could be made.
 */
#include "game/metagame/RateUsPopup.h"

#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Animator.h"
#include "engine/resources/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/core/contracts/IAnalytics.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/metagame/RateUsFeedbackPopupScreen.h"
#include "game/metagame/RateUsService.h"
#include "game/shell/ComponentBase.h"

namespace Code {

namespace {
using Modules::General::HelperClasses::CustomPrefs;

void Shown(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}
}  // namespace

void StateButton::SetActive(bool active) const {
    if (activeButton) activeButton->gameObject()->SetActive(active);
    if (inactiveButton) inactiveButton->SetActive(!active);
}

// Only the wired references are copied. The rating, the flags and the close action start at their
// defaults, so a copy begins unanswered.
RateUsPopup::RateUsPopup(const RateUsPopup& other)
    : Engine::Component(other),
      starButtons(other.starButtons),
      rateStateButton(other.rateStateButton),
      closePopupButton(other.closePopupButton) {}

RateUsPopup* RateUsPopup::Show(Engine::Transform* parent, System::Action<> onClose) {
    const auto original = Engine::AssetRef<Engine::Template>(RateUsFeedbackPopupScreen::kPopupPath).Get();
    Engine::GameObject* made = original ? Engine::Object::Instantiate(*original, parent) : nullptr;
    RateUsPopup* popup = made != nullptr ? made->GetComponent<RateUsPopup>() : nullptr;
    if (popup == nullptr) {
        Engine::Debug::LogError(std::string("[RateUsPopup] the template '") + RateUsFeedbackPopupScreen::kPopupPath +
                                "' makes no RateUsPopup; the prompt closes");
        // An object without the component would have nothing to close it, so it is destroyed
        // before the caller is told.
        if (made != nullptr) Engine::Object::Destroy(made);
        if (onClose) onClose();
        return nullptr;
    }
    // Stored only after Instantiate returns, so anything that runs during instantiation cannot
    // count on it.
    popup->onClosePopup = std::move(onClose);
    return popup;
}

void RateUsPopup::OnEnable() {
    Engine::Component::OnEnable();
    const Engine::Ref<RateUsPopup> self(this);
    // Each listener captures its own i by value, and the handle lets a late click on a destroyed
    // popup do nothing.
    for (std::size_t i = 0; i < starButtons.size(); ++i)
        if (starButtons[i].button)
            starButtons[i].button->onClick.AddListener(System::Action<>([self, i] {
                if (self) self->OnStarClick(static_cast<int>(i));
            }));
    if (closePopupButton) closePopupButton->onClick.AddListener(System::Action<>::Bind<&RateUsPopup::OnCloseClick>(self));
    if (rateStateButton.activeButton)
        rateStateButton.activeButton->onClick.AddListener(System::Action<>::Bind<&RateUsPopup::OnRateClick>(self));
    // The button belongs to the screen, not to this popup, so it is looked up by name and may be
    // absent; OnRateClick checks for that.
    _rateUsButton = Engine::Ref<Engine::GameObject>(Engine::GameObject::Find(kRateUsButtonName));
}

void RateUsPopup::OnDisable() {
    // The star listeners are lambdas that are not kept anywhere for a matching RemoveListener, so
    // the whole list is cleared, including listeners added by other code.
    for (const StarButton& star : starButtons)
        if (star.button) star.button->onClick.RemoveAllListeners();
    // The raw form equals the handle-bound one for the removal, and the handle is gone already
    // when the object is being destroyed.
    if (closePopupButton) closePopupButton->onClick.RemoveListener(System::Action<>::Bind<&RateUsPopup::OnCloseClick>(this));
    if (rateStateButton.activeButton)
        rateStateButton.activeButton->onClick.RemoveListener(System::Action<>::Bind<&RateUsPopup::OnRateClick>(this));
    Engine::Component::OnDisable();
}

void RateUsPopup::OnStart() {
    Engine::Component::OnStart();
    currentRateStars = 0;
    for (const StarButton& star : starButtons) Shown(star.fillStar, false);
    rateStateButton.SetActive(false);
}

void RateUsPopup::OnStarClick(int index) {
    // The first tap stops the bounce on all stars; later taps skip this.
    if (!starTapped_) {
        starTapped_ = true;
        for (const StarButton& star : starButtons)
            if (star.bounceAnimator) star.bounceAnimator->SetEnabled(false);
    }
    // Tapping index 2 fills stars 0 to 2 and gives a rating of 3; tapping index 0 afterwards
    // empties stars 1 and 2 and gives 1.
    for (std::size_t i = 0; i < starButtons.size(); ++i) Shown(starButtons[i].fillStar, static_cast<int>(i) <= index);
    currentRateStars = index + 1;
    rateStateButton.SetActive(true);
}

void RateUsPopup::OnRateClick() {
    const int stars = currentRateStars;
    // Four stars or fewer skip the store page but are still reported and stored below.
    if (stars >= 5) {
        if (RateUsService* service = RateUsService::Instance()) service->RateApp();
        if (_rateUsButton) _rateUsButton->SetActive(false);
    }
    ClosePopup();
    Report(stars);
    CustomPrefs::SetInt(kResultKey, stars);
}

// Nothing is written under kResultKey here, so a rating stored earlier stays.
void RateUsPopup::OnCloseClick() {
    ClosePopup();
    Report(0);
}

void RateUsPopup::Report(int result) const {
    if (Tarv::IAnalytics* analytics = Tarv::ComponentBase::Analytics())
        analytics->SendEvent("rate_us", Modules::General::Abstraction::ObjectMap{{"show_reason", "new_player"},
                                                                                 {"rate_result", result}});
}

void RateUsPopup::ClosePopup() {
    if (closed_) return;
    // Set before the callback runs, so a callback that leads back here returns at once.
    closed_ = true;
    // The action is moved into a local so that it can still be called after the popup has been
    // told to go.
    System::Action<> callback = std::move(onClosePopup);
    onClosePopup = {};
    Engine::Object::Destroy(gameObject());
    if (callback) callback();
}

}  // namespace Code
