#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "runtime/Delegate.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace Engine

namespace Code {

struct StarButton {
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Animator> bounceAnimator;
    Engine::Ref<Engine::Image> fillStar;
};

// The rate button and its disabled look; one shows at a time.
struct StateButton {
    Engine::Ref<Engine::Button> activeButton;
    Engine::Ref<Engine::GameObject> inactiveButton;

    void SetActive(bool active) const;
};

// The rating prompt: one to five stars, a rate button and a close button. Five stars open the
// store page and hide the screen's rate-us button ("ButtonRateUs"); every answer is reported as
// "rate_us" and a rating is kept as "RateUsResult". Made from "Prefabs/RateUsPopup" by Show under
// the rate-us box. Main thread only.
class RateUsPopup : public Engine::Component {
public:
    static constexpr const char* kResultKey = "RateUsResult";
    static constexpr const char* kRateUsButtonName = "ButtonRateUs";

    RateUsPopup() = default;
    RateUsPopup(const RateUsPopup& other);

    // The popup under `parent`, or none (logged) without its template; `onClose` then runs at once.
    static RateUsPopup* Show(Engine::Transform* parent, System::Action<> onClose);

    void OnStarClick(int index);
    void OnRateClick();
    void OnCloseClick();
    // Destroys the popup and runs the close action, once.
    virtual void ClosePopup();

    int CurrentRateStars() const { return currentRateStars; }

    std::vector<StarButton> starButtons;
    StateButton rateStateButton;
    Engine::Ref<Engine::Button> closePopupButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Report(int result) const;

    int currentRateStars = 0;
    bool starTapped_ = false;
    bool closed_ = false;
    System::Action<> onClosePopup;
    Engine::Ref<Engine::GameObject> _rateUsButton;
};

}  // namespace Code
