#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/shell/ScaleData.h"

namespace Engine {
class Button;
}

namespace Code {

// The press, release and idle scale animation of a button, driven by scale-data assets. Every
// tween it makes targets the button, so a press first completes and kills whatever runs (the
// idle pulse included). The idle pulse is an endless up-and-down sequence that runs while the
// button can be used; it is re-evaluated on enable, on IsEnabled/IsIdleBlocked changes, when the
// button's interactable state changes and after a release animation. Main thread only.
class ButtonScaleBehaviour : public Engine::Component,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler,
                             public Engine::IPointerExitHandler {
public:
    enum class ButtonScaleState { None = 0, AnimatingPointerDown = 1, AnimatingPointerUp = 2, AnimatingIdle = 3 };

    ButtonScaleBehaviour() = default;
    ButtonScaleBehaviour(const ButtonScaleBehaviour& other) = default;

    bool disableIfNotInteractable = true;
    std::shared_ptr<const ScaleData> pointerDownScaleData;
    std::shared_ptr<const ScaleData> pointerUpScaleData;
    std::shared_ptr<const ScaleData> scaleUpIdleData;
    std::shared_ptr<const ScaleData> scaleDownIdleData;
    bool enableIdleAnimation = false;

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value);
    bool IsIdleBlocked() const { return isIdleBlocked; }
    void SetIsIdleBlocked(bool value);
    bool InteractionActive() const;
    ButtonScaleState CurrentState() const { return currentState; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateIdleAnimation();
    void Release();
    // Stops the button's tweens, then scales to the data (when set and usable) in that state.
    void Animate(const std::shared_ptr<const ScaleData>& data, ButtonScaleState state, bool idleAfter);
    void StopButtonTweens();

    Engine::Ref<Engine::Button> button;
    ButtonScaleState currentState = ButtonScaleState::None;
    bool lastInteractableCheck = false;
    bool isIdleBlocked = false;
    bool isEnabled = true;
};

}  // namespace Code
