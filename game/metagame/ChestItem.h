#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class Image;
class ParticleSystem;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

namespace Code {

class AnimationEventsListener;
class Safe;

// One chest of the nine: its body, the prize icon or coin amount it reveals, its confetti and the
// button that taps it. Open starts the body's animation and one-shot timers bound to this chest,
// so a chest destroyed with its box never calls back. Used by the nine-chests box on the main
// thread.
class ChestItem : public Engine::Component {
public:
    static constexpr float kConfettiDelay = 1.0f;
    static constexpr float kCoinsDelay = 1.8f;

    Engine::Ref<AnimationEventsListener> animationEventsListener;
    Engine::Ref<Safe> _safe;
    Engine::Ref<Engine::Image> _prizeIcon;
    Engine::Ref<Engine::Text> _coinsAmount;
    Engine::Ref<Engine::Image> coinsImage;
    Engine::Ref<Engine::ParticleSystem> confetti;
    Engine::Ref<Engine::Button> Button;

    // Where the coin flight of this chest starts.
    Engine::Transform* CoinsRoot() const;

    // After 1 s the confetti; after 1.8 s `onAnimationOpened`, then the amount shows.
    void Open(int coins, System::Action<> onAnimationOpened);
    // After 1 s the confetti, `onAnimationOpened`, then the prize's icon shows.
    void Open(std::shared_ptr<Engine::Sprite> prize, System::Action<> onAnimationOpened);
    // The button is off until the listener's next event (the appear animation).
    void TurnOffButtonUntilAnimationEvent();
    bool Interactable() const;

private:
    void StartOpening();
};

}  // namespace Code
