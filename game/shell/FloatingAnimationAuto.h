#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Code {

// Floats its object along its up vector around the local position it started at, on real time
// (the time scale does not stop it). Main thread only.
class FloatingAnimationAuto : public Engine::Component {
public:
    FloatingAnimationAuto() = default;
    FloatingAnimationAuto(const FloatingAnimationAuto& other) = default;

    float speed = 0.0f;
    float amplitude = 0.0f;
    float timeOffset = 0.0f;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Vector3 defPosition;
};

}  // namespace Code
