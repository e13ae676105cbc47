/*
 * Sets the position afresh each frame as start plus sine offset, so no error accumulates;
 * amplitude 2 swings between -2 and 2 times the up vector.
 */
#include "game/shell/FloatingAnimationAuto.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Code {

void FloatingAnimationAuto::OnStart() {
    Component::OnStart();
    defPosition = transform()->localPosition();
}

void FloatingAnimationAuto::OnUpdate() {
    const auto t = static_cast<float>(Engine::Time::realtimeSinceStartup());
    transform()->SetLocalPosition(defPosition + transform()->up() * (amplitude * std::sin(t * speed + timeOffset)));
}

}  // namespace Code
