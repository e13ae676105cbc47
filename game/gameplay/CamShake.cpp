/*
 * Displaces the transform at random by a shrinking amount, then restores it.
 */
#include "game/gameplay/CamShake.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace Code {

void CamShake::Play(float duration) {
    // Mid-shake the position is already displaced, so it is not captured as rest.
    if (_duration <= 0.0f) restPosition_ = transform()->localPosition();
    _duration = duration;
    _currentAmplitude = Amplitude;
    // An amplitude of 0.3 over 0.5 seconds decays by 0.6 per second.
    _damping = duration > 0.0f ? Amplitude / duration : 0.0f;
}

void CamShake::OnUpdate() {
    if (_duration <= 0.0f) return;
    const float dt = Engine::Time::deltaTime();
    _currentAmplitude = std::max(0.0f, _currentAmplitude - dt * _damping);
    transform()->SetLocalPosition(restPosition_ + Engine::Random::insideUnitSphere() * _currentAmplitude);
    _duration -= dt;
    if (_duration <= 0.0f) transform()->SetLocalPosition(restPosition_);
}

}  // namespace Code
