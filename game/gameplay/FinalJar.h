#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "runtime/Delegate.h"

namespace Code {

// The jam jar over the finished cake. It eases down from height 5 to 0 by a spring each frame,
// squeezes along StressCurve on each press (a new press restarts the squeeze and replaces its
// callback), and after GetOut rises slowly and takes no more presses. Pressed by the finishing
// sequence; main thread only.
class FinalJar : public Engine::Component {
public:
    static constexpr float ShowingSpringPower = 0.25f;
    static constexpr float HidingSpringPower = 0.025f;

    FinalJar() = default;
    FinalJar(const FinalJar& other) = default;

    // Starts a squeeze while the jar still takes presses; `onPressed` runs when it ends.
    virtual void Press(System::Action<> onPressed);
    virtual void GetOut();

    // The presses it took, and whether it left.
    int Presses() const { return presses_; }
    bool Gone() const { return !worked; }
    float CurrentHeight() const { return currentHeight; }
    bool Squeezing() const { return animationTime >= 0.0f; }

    // The squeeze's depth over time; needs at least one key.
    Engine::AnimationCurve StressCurve;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float currentHeight = 5.0f;
    float targetHeight = 0.0f;
    float endCurveTime = 0.0f;
    float animationTime = -1.0f;
    float movingSpringPower = ShowingSpringPower;
    bool worked = true;
    int presses_ = 0;
    System::Action<> onAnimationFinished;
};

}  // namespace Code
