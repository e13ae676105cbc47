#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "runtime/Delegate.h"

namespace Engine {
class Text;
}

namespace Code {

class CoinsFlightController;

// The screen counters of the coin and star balances. Each listens to its inventory event while
// enabled and shows the balance when enabled. A change's callback goes to the first counter that
// takes it (ChangeCallback) and runs once, at the moment the counter shows the new value:
//   BucksCounterController  a gain flies from the root (with a flight controller), then bounces;
//                           the text and the callback at the bounce's peak. A spend at once.
//   CoinsCounter            a gain with a root flies; then the callback, then the text. Otherwise
//                           the text at once (and the callback).
//   StarsCounterController  a gain bounces, the text and the callback at the peak; else at once.
// A change during a bounce first completes the earlier bounce (its peak, then its end). Destroying
// a counter completes its tweens. Main thread only.
class BucksCounterController : public Engine::Component {
public:
    BucksCounterController() = default;
    BucksCounterController(const BucksCounterController& other) = default;

    Engine::Ref<Engine::Text> text;
    Engine::Ref<CoinsFlightController> flightController;
    Engine::AnimationCurve gainAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float gainAnimationScale = 1.1f;
    float gainAnimationDuration = 0.4f;

    void OnBucksChanged(int amount, Engine::Ref<Engine::Transform> animationRoot, System::Action<> callback);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Bounce(System::Action<> callback);
    void ShowBalance();
};

class CoinsCounter : public Engine::Component {
public:
    CoinsCounter() = default;
    CoinsCounter(const CoinsCounter& other) = default;

    Engine::Ref<Engine::Text> _counter;
    Engine::Ref<CoinsFlightController> flightController;
    int _count = 0;

    void OnBucksChanged(int amount, Engine::Ref<Engine::Transform> animationRoot, System::Action<> callback);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBalance();
};

class StarsCounterController : public Engine::Component {
public:
    StarsCounterController() = default;
    StarsCounterController(const StarsCounterController& other) = default;

    Engine::Ref<Engine::Text> text;
    Engine::AnimationCurve gainAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float gainAnimationScale = 1.1f;
    float gainAnimationDuration = 0.4f;

    void OnStarsChanged(int amount, Engine::Ref<Engine::Transform> animationRoot, System::Action<> callback);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowBalance();
};

}  // namespace Code
