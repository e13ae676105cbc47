#pragma once

#include "engine/core/Component.h"

namespace Code {

// The nozzle's press animation, on the nozzle's scene object among the level controller's
// children. This form only records whether the fail animation plays; the animation comes later.
// Main thread only.
class SupplyAnimation : public Engine::Component {
public:
    SupplyAnimation() = default;
    SupplyAnimation(const SupplyAnimation& other) = default;

    virtual void PlayFailAnimation();
    virtual void StopFailAnimation();
    virtual void ForcedDownAndStop();

    bool FailAnimationPlaying() const { return failPlaying_; }

private:
    bool failPlaying_ = false;
};

}  // namespace Code
