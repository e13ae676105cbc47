/*
 * Moves and turns a piece each update from the state Init stores, then fires the finish callback
 * once per Init. Updates do nothing before Init or after finishing.
 */
#include "game/gameplay/DelitiousSmallPiece.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Code {

namespace {

// Separate statements fix the order of the draws, which function arguments would leave
// unspecified.
Engine::Quaternion RandomRotation() {
    const float x = Engine::Random::Range(0.0f, 360.0f);
    const float y = Engine::Random::Range(0.0f, 360.0f);
    const float z = Engine::Random::Range(0.0f, 360.0f);
    return Engine::Quaternion::Euler(x, y, z);
}

}  // namespace

void DelitiousSmallPiece::Init(Engine::Vector3 from, Engine::Vector3 to, float startTimer,
                               System::Action<Engine::Vector3> callback) {
    fromPoint = from;
    toPoint = to;
    transform()->SetLocalPosition(fromPoint);
    timer = startTimer;
    onFinish = std::move(callback);
    fromRotation = RandomRotation();
    toRotation = RandomRotation();
    initialized = true;
    finished = false;
}

// Call after Init, which draws toRotation afresh.
void DelitiousSmallPiece::SetTargetRotation(Engine::Vector3 euler) { toRotation = Engine::Quaternion::Euler(euler); }

void DelitiousSmallPiece::OnUpdate() {
    Component::OnUpdate();
    if (!initialized || finished) return;
    // Read before the timer advances, so the callback comes one update after landing: 0.95 plus
    // 0.1 lands, the next update calls.
    const bool landedBefore = Engine::Mathf::Clamp01(timer) >= 1.0f;
    timer += Engine::Time::deltaTime();
    const float t = Engine::Mathf::Clamp01(timer);
    const float s = t * t;
    transform()->SetLocalPosition(fromPoint + (toPoint - fromPoint) * s);
    transform()->SetRotation(Engine::Quaternion::Slerp(fromRotation, toRotation, s));
    if (s >= 1.0f && landedBefore) {
        finished = true;
        // Moved out first, so a callback that calls Init again keeps its new onFinish.
        System::Action<Engine::Vector3> callback = std::move(onFinish);
        onFinish = nullptr;
        if (callback) callback(toPoint);
    }
}

}  // namespace Code
