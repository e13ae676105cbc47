#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Code {

// Pulses its object's x and y scale around the scale it was created with by two cosines of real
// time (the time scale does not stop it). Main thread only.
class CommonBouncing : public Engine::Component {
public:
    CommonBouncing() = default;
    CommonBouncing(const CommonBouncing& other) = default;

    float WidthAmplitude = 0.0f;
    float WidthAmplitudeOffset = 1.0f;
    float WidthFrequency = 0.0f;
    float WidthTimeOffset = 0.0f;
    float HeightAmplitude = 0.0f;
    float HeightAmplitudeOffset = 1.0f;
    float HeightFrequency = 0.0f;
    float HeightTimeOffset = 0.0f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Vector3 initialScale = Engine::Vector3::one;
};

}  // namespace Code
