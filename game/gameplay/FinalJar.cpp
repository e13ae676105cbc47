/*
 * Writes the jar's local height every frame, from easing or from the squeeze curve. A negative
 * animationTime means no squeeze is running, and Press and GetOut steer the jar only by changing
 * the fields that OnUpdate reads.
 */
#include "game/gameplay/FinalJar.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Code {

void FinalJar::Press(System::Action<> onPressed) {
    if (!worked) return;
    ++presses_;
    animationTime = 0.0f;
    onAnimationFinished = std::move(onPressed);
}

void FinalJar::GetOut() {
    targetHeight = 5.0f;
    worked = false;
    animationTime = -1.0f;
    // A squeeze cut short here never calls its callback.
    onAnimationFinished = nullptr;
    movingSpringPower = HidingSpringPower;
}

void FinalJar::OnStart() {
    Component::OnStart();
    transform()->SetLocalPosition(Engine::Vector3(0.0f, currentHeight, 0.0f));
    const std::vector<Engine::Keyframe>& keys = StressCurve.keys();
    if (keys.empty()) Engine::Debug::LogError("FinalJar: the stress curve has no keys; a press does not squeeze");
    endCurveTime = keys.empty() ? 0.0f : keys.back().time;
}

void FinalJar::OnUpdate() {
    Component::OnUpdate();
    // Each frame closes a fixed share of the gap: at 0.25 the height goes 5, 3.75, 2.8125. A
    // running squeeze overwrites this value below.
    currentHeight = currentHeight * (1.0f - movingSpringPower) + movingSpringPower * targetHeight;
    if (animationTime >= 0.0f) {
        animationTime += Engine::Time::deltaTime();
        currentHeight = -StressCurve.Evaluate(animationTime);
        if (animationTime >= endCurveTime) {
            animationTime = -1.0f;
            // Moved out and cleared before the call, so a callback that presses again keeps its
            // new callback.
            System::Action<> callback = std::move(onAnimationFinished);
            onAnimationFinished = nullptr;
            if (callback) callback();
        }
    }
    transform()->SetLocalPosition(Engine::Vector3(0.0f, currentHeight, 0.0f));
}

}  // namespace Code
