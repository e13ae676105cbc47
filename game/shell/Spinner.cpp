/*
 * Turns waiting indicators a little on each update: one by a fixed step, the other along a curve
 * whose half turns alternate.
 */
#include "game/shell/Spinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/shell/CurveTimes.h"

namespace Code {

void Spinner::Show() {
    gameObject()->SetActive(true);
}

void Spinner::Hide() {
    gameObject()->SetActive(false);
}

void Spinner::OnUpdate() {
    transform()->Rotate(Engine::Vector3::forward, speed, Engine::Space::Self);
}

void ClocksSpinner::OnUpdate() {
    const float dt = Engine::Time::deltaTime();
    onStartDelay -= dt;
    if (onStartDelay > 0.0f) return;
    time += dt * speed;
    const float end = LastKeyTime(curve);
    if (time > end) {
        // The overshoot is carried into the next cycle. With rotations at 1, a curve value of 0.5
        // gives (0.5 + 1) * 180 = 270 degrees.
        time -= end;
        rotations = 1.0f - rotations;
    }
    transform()->SetEulerAngles({0.0f, 0.0f, (curve.Evaluate(time) + rotations) * 180.0f});
}

}  // namespace Code
