#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Code {

// A camera shake whose amplitude decays linearly to 0 over the shake: each frame the camera
// stands at its rest position plus a random point in the unit sphere times the amplitude, and
// returns to rest when the shake ends. A shake started during another keeps the first one's
// rest position. Main thread only.
class CamShake : public Engine::Component {
public:
    CamShake() = default;
    CamShake(const CamShake& other) = default;

    void Play(float duration);

    // Starting displacement in units.
    float Amplitude = 0.3f;

    float Duration() const { return _duration; }
    float CurrentAmplitude() const { return _currentAmplitude; }

protected:
    void OnUpdate() override;

private:
    float _duration = 0.0f;
    float _currentAmplitude = 0.0f;
    float _damping = 0.0f;
    Engine::Vector3 restPosition_;
};

}  // namespace Code
