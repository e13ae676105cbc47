#include "game/gameplay/Confiture.h"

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
#include "game/gameplay/MeshSurfacePoints.h"

namespace Code {

Confiture* Confiture::Create(Engine::Transform* parent, int layer, const FinishingFlowConfig* config,
                             const MeshSurfacePoints& points) {
    if (config == nullptr) {
        Engine::Debug::LogError("Confiture: no finishing flow config; no jam drops");
        return nullptr;
    }
    const std::shared_ptr<Engine::Material> shared = config->ConfitureMaterial.Get();
    if (!shared) {
        Engine::Debug::LogError("Confiture: the finishing flow config has no jam material; no jam drops");
        return nullptr;
    }
    if (points.GetPoints(0.333f, 0.1f, 0.9f).empty()) {
        Engine::Debug::LogError("Confiture: the cream surface has no points to drop jam on; no jam drops");
        return nullptr;
    }
    // Fewer matching points than drops repeat, each once before any repeats.
    const std::vector<Engine::Vector3> spots = points.GetPoints(0.333f, 0.1f, 0.9f, ItemsCount);

    Engine::GameObject* object = Engine::GameObject::Create("Confiture", parent);
    object->SetLayer(layer);
    Engine::Transform* transform = object->transform();
    transform->SetLocalPosition(Engine::Vector3::zero);
    transform->SetLocalRotation(Engine::Quaternion::identity);
    transform->SetLocalScale(Engine::Vector3::one);

    auto* confiture = object->AddComponent<Confiture>();
    for (int i = 0; i < ItemsCount; ++i) {
        const Engine::Vector3 p = spots[static_cast<std::size_t>(i) % spots.size()];
        confiture->meshInfos.AddBox(i, ItemsCount, 100.0f * p.x, 100.0f * p.z, p, config->ConfitureColors,
                                    Engine::Vector2::zero);
    }
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
    renderer->SetSharedMaterial(shared);
    confiture->material = renderer->material();
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(confiture->meshInfos.ToMesh());
    for (float& scale : confiture->scales) scale = Engine::Random::Range(0.8f, 1.5f);
    confiture->PushScales();
    return confiture;
}

void Confiture::OnUpdate() {
    Component::OnUpdate();
    const float dt = Engine::Time::deltaTime();
    for (float& scale : scales) scale -= dt;
    PushScales();
}

void Confiture::PushScales() {
    if (material) material->SetFloatArray("scales", std::vector<float>(scales.begin(), scales.end()));
}

}  // namespace Code
