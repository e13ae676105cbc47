#include "game/gameplay/ConfitureFalling.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/FinishingFlowConfig.h"

namespace Code {

namespace {

constexpr float kWidth = 1.1f;
constexpr float kDepth = 0.4f;
constexpr float kFallSpeed = 1.4f;

}  // namespace

ConfitureFalling* ConfitureFalling::Create(Engine::Transform* offsetTransform, int layer,
                                           const FinishingFlowConfig* config) {
    if (config == nullptr) {
        Engine::Debug::LogError("ConfitureFalling: no finishing flow config; no jam curtain");
        return nullptr;
    }
    const std::shared_ptr<Engine::Material> shared = config->ConfitureFallingMaterial.Get();
    if (!shared) {
        Engine::Debug::LogError("ConfitureFalling: the finishing flow config has no curtain material; no jam curtain");
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Create("ConfitureFalling");
    object->SetLayer(layer);
    Engine::Transform* transform = object->transform();
    const Engine::Vector3 base = offsetTransform != nullptr ? offsetTransform->position() : Engine::Vector3::zero;
    transform->SetPosition(base + Engine::Vector3(0.0f, 1.0f, 0.0f));
    transform->SetRotation(Engine::Quaternion::identity);
    transform->SetLocalScale(Engine::Vector3::one);

    auto* falling = object->AddComponent<ConfitureFalling>();
    for (int i = 0; i < ItemsCount; ++i) {
        const float rx = Engine::Random::Range(-kWidth * 0.5f, kWidth * 0.5f);
        const float ry = Engine::Random::Range(-kDepth * 0.5f, kDepth * 0.5f);
        falling->meshInfos.AddBox(i, ItemsCount, 100.0f * rx, 100.0f * ry, Engine::Vector3::zero,
                                  config->ConfitureColors, Engine::Vector2(rx, ry));
    }
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
    renderer->SetSharedMaterial(shared);
    falling->material = renderer->material();
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(falling->meshInfos.ToMesh());
    for (float& height : falling->heights) height = Engine::Random::Range(-1.0f, 0.5f);
    falling->PushHeights();
    return falling;
}

void ConfitureFalling::OnUpdate() {
    Component::OnUpdate();
    const float fall = kFallSpeed * Engine::Time::deltaTime();
    for (float& height : heights) height -= fall;
    PushHeights();
}

void ConfitureFalling::PushHeights() {
    if (material) material->SetFloatArray("heights", std::vector<float>(heights.begin(), heights.end()));
}

}  // namespace Code
