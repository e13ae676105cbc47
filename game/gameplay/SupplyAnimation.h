#pragma once

// The nozzle's press animation, on the nozzle's moving part: a press squeezes the part's x and
// z scale and lowers it along the press curves over _animTime, a release does the same along
// the release curves over _animTimeStop, both at TimeScale (0 freezes it; it returns to 1 when
// the animation ends). The valve starts presses and releases and asks Ready; the fail animation
// turns and moves the part along its own curves and overrides the press while it runs. The
// rest pose is the scale and world position the part has when the component is made. Stepped
// by its own frame hook; main thread only.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/SupplyAnimationValues.h"

namespace Code {

// Its authored values are the SupplyAnimationValues it derives from.
class SupplyAnimation : public Engine::Component, public SupplyAnimationValues {
public:
    SupplyAnimation() = default;
    SupplyAnimation(const SupplyAnimation& other) = default;

    // One frame of the running press, release or fail animation.
    void UpdateSelf(float dt);
    // The running (or last) press or release has played its full time.
    bool Ready() const;
    // Starts a press (true) or a release from timer 0.
    void Play(bool isSupplying);
    bool IsSupplying() const { return _isSupplying; }
    bool IsAnimating() const { return _isAnimating; }
    // Jumps to the fully pressed pose and stops taking frames for good.
    virtual void ForcedDownAndStop();
    virtual void PlayFailAnimation();
    // Back to the pose before the fail animation; nothing when none runs.
    virtual void StopFailAnimation();
    bool IsFailAnimationRunning() const { return failAnimationTimer >= 0.0f; }

    float TimeScale = 1.0f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool _isAnimating = false;
    Engine::Vector3 _defaultScale = Engine::Vector3::one;
    Engine::Vector3 _defaulPos;
    float _animTimer = 0.0f;
    bool _isSupplying = false;
    float failAnimationTimer = -1.0f;
    Engine::Quaternion rotationBeforeFail = Engine::Quaternion::identity;
    Engine::Vector3 positionBeforeFail;
};

}  // namespace Code
