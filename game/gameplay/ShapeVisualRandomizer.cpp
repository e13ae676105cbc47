/*
 * Draws three independent angles at creation and applies them together as one world rotation,
 * replacing whatever rotation the object had before.
 */
#include "game/gameplay/ShapeVisualRandomizer.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace Code {

void ShapeVisualRandomizer::OnCreate() {
    Component::OnCreate();
    const float a = Engine::Random::Range(0.0f, 360.0f);
    const float b = Engine::Random::Range(0.0f, 360.0f);
    const float c = Engine::Random::Range(0.0f, 360.0f);
    transform()->SetRotation(Engine::Quaternion::Euler(a, b, c));
}

}  // namespace Code
