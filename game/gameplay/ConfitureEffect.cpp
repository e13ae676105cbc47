/*
 * Runs the part common to the jam effects. A derived class fills the mesh data and the per-box
 * values, then calls Show once to create the rendering components; from then on each update lowers
 * the values and sends them to the material.
 */
#include "game/gameplay/ConfitureEffect.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Code {

ConfitureEffect::ConfitureEffect(std::string arrayName, float fallRate)
    : arrayName_(std::move(arrayName)), fallRate_(fallRate) {}

Engine::GameObject* ConfitureEffect::NewObject(const char* name, Engine::Transform* parent, int layer) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    object->SetLayer(layer);
    Engine::Transform* transform = object->transform();
    transform->SetLocalPosition(Engine::Vector3::zero);
    transform->SetLocalRotation(Engine::Quaternion::identity);
    transform->SetLocalScale(Engine::Vector3::one);
    return object;
}

void ConfitureEffect::Show(const std::shared_ptr<Engine::Material>& shared, const std::vector<Engine::Color>& colors) {
    ConfitureMeshInfo::CheckColors(colors, name().c_str());
    auto* renderer = gameObject()->AddComponent<Engine::MeshRenderer>();
    renderer->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
    renderer->SetSharedMaterial(shared);
    // Taken after the shared material is set, so the values go to this effect's copy and not to
    // the authored material.
    material = renderer->material();
    gameObject()->AddComponent<Engine::MeshFilter>()->SetSharedMesh(meshInfos.ToMesh());
    PushValues();
}

void ConfitureEffect::OnUpdate() {
    Component::OnUpdate();
    const float fall = fallRate_ * Engine::Time::deltaTime();
    // There is no lower limit, so values go on falling below zero. At rate 1.4 a 0.02 second frame
    // takes off 0.028.
    for (float& value : values) value -= fall;
    PushValues();
}

void ConfitureEffect::PushValues() {
    // The material is empty until Show has run, and pushing is then skipped.
    if (material) material->SetFloatArray(arrayName_, std::vector<float>(values.begin(), values.end()));
}

}  // namespace Code
