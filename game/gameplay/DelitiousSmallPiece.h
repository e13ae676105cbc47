#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "runtime/Delegate.h"

namespace Code {

// One topping piece flying onto the cream: from its start point to its target (local
// positions) along s = clamp01(timer)^2, turning from a random start rotation to its end
// rotation; once landed it calls back with the target and keeps its pose. A negative timer
// delays the flight. Sits on topping piece templates; main thread only.
class DelitiousSmallPiece : public Engine::Component {
public:
    DelitiousSmallPiece() = default;
    DelitiousSmallPiece(const DelitiousSmallPiece& other) = default;

    // Moves the piece to `fromPoint` and starts its flight; start and end rotations are drawn.
    void Init(Engine::Vector3 fromPoint, Engine::Vector3 toPoint, float timer,
              System::Action<Engine::Vector3> onFinish);
    // The end rotation, from Euler angles in degrees.
    void SetTargetRotation(Engine::Vector3 euler);

    Engine::Vector3 FromPoint() const { return fromPoint; }
    Engine::Vector3 ToPoint() const { return toPoint; }
    float Timer() const { return timer; }
    Engine::Quaternion ToRotation() const { return toRotation; }
    bool Finished() const { return finished; }

protected:
    void OnUpdate() override;

private:
    Engine::Vector3 fromPoint;
    Engine::Vector3 toPoint;
    Engine::Quaternion fromRotation = Engine::Quaternion::identity;
    Engine::Quaternion toRotation = Engine::Quaternion::identity;
    float timer = 0.0f;
    bool initialized = false;
    bool finished = false;
    System::Action<Engine::Vector3> onFinish;
};

}  // namespace Code
