/*
 * Builds the jam curtain as boxes that all sit at the object's origin and differ in texture
 * coordinate, turn and starting height. The object has no parent: it takes the given transform's
 * world position once and does not follow it later.
 */
#include "game/gameplay/ConfitureFalling.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "game/gameplay/FinishingFlowConfig.h"

namespace Code {

namespace {

// Extents of the curtain, centred on zero: the first coordinate runs from -0.55 to 0.55, the
// second from -0.2 to 0.2.
constexpr float kWidth = 1.1f;
constexpr float kDepth = 0.4f;

}  // namespace

ConfitureFalling::ConfitureFalling() : ConfitureEffect("heights", 1.4f) {}

ConfitureFalling* ConfitureFalling::Create(Engine::Transform* offsetTransform, int layer,
                                           const FinishingFlowConfig* config) {
    const std::shared_ptr<Engine::Material> shared =
        config != nullptr ? config->ConfitureFallingMaterial.Get() : nullptr;
    if (!shared) {
        Engine::Debug::LogError("ConfitureFalling: no curtain material in the finishing flow config; no jam curtain");
        return nullptr;
    }
    Engine::GameObject* object = NewObject("ConfitureFalling", nullptr, layer);
    const Engine::Vector3 base = offsetTransform != nullptr ? offsetTransform->position() : Engine::Vector3::zero;
    object->transform()->SetPosition(base + Engine::Vector3(0.0f, 1.0f, 0.0f));

    auto* falling = object->AddComponent<ConfitureFalling>();
    for (int i = 0; i < ItemsCount; ++i) {
        const float rx = Engine::Random::Range(-kWidth * 0.5f, kWidth * 0.5f);
        const float ry = Engine::Random::Range(-kDepth * 0.5f, kDepth * 0.5f);
        // The same random pair serves as texture coordinate and, times 100, as angles in radians,
        // up to 55 either way, so neighbouring boxes turn very differently.
        falling->meshInfos.AddBox(i, ItemsCount, 100.0f * rx, 100.0f * ry, Engine::Vector3::zero,
                                  config->ConfitureColors, Engine::Vector2(rx, ry));
    }
    // The spread of starting heights staggers the boxes. One starting at 0.5 is at -0.9 a second
    // later.
    for (float& height : falling->values) height = Engine::Random::Range(-1.0f, 0.5f);
    falling->Show(shared, config->ConfitureColors);
    return falling;
}

}  // namespace Code
