/*
 * Builds the nozzle's object tree and wires its parts to one another. The one-argument Build loads
 * NozzleData, or takes a default-constructed one, and hands it to the other Build, which creates
 * every object. The animated parts hang under one moving child of the root, while the cream mesh
 * hangs directly under the root and so does not follow the press. The valve comes last because it
 * refers to the parts made before it.
 */
#include "game/gameplay/NozzleTemplate.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/SupplyAnimation.h"
#include "game/gameplay/Valve.h"

namespace Code {

Valve* NozzleTemplate::Build(Engine::GameObject& root) {
    const std::shared_ptr<const NozzleData> data = Engine::Resources::Load<NozzleData>(NozzleData::kResourcePath);
    return Build(root, data ? *data : NozzleData());
}

Valve* NozzleTemplate::Build(Engine::GameObject& root, const NozzleData& data) {
    Engine::GameObject* moving = Engine::GameObject::Create("SupplyAnimation", root.transform());
    moving->transform()->SetPosition(data.position);
    auto* animation = moving->AddComponent<SupplyAnimation>();
    // Assigns only the SupplyAnimationValues base of the component, so its other state keeps what
    // AddComponent gave it.
    static_cast<SupplyAnimationValues&>(*animation) = data.press;

    Engine::GameObject* spawn = Engine::GameObject::Create("SupplySpawnPoint", moving->transform());
    Engine::GameObject* particles = Engine::GameObject::Create("Particles", moving->transform());
    particles->AddComponent<Engine::ParticleSystem>();
    particles->SetActive(false);

    Engine::GameObject* mesh = Engine::GameObject::Create("CreamMesh", root.transform());
    mesh->transform()->SetPosition(Engine::Vector3::zero);
    mesh->transform()->SetRotation(Engine::Quaternion::identity);
    mesh->AddComponent<Engine::MeshFilter>();
    mesh->AddComponent<Engine::MeshRenderer>();

    Engine::GameObject* tip = Engine::GameObject::Create("CreamCreator", moving->transform());
    // The offset is local to the moving part. With the defaults and an unrotated, unscaled root,
    // the tip sits at height 1.6 - 0.4 = 1.2.
    tip->transform()->SetLocalPosition(data.tipOffset);
    auto* creator = tip->AddComponent<CreamCreator>();
    creator->speed = data.speed;
    creator->newLayerPeriod = data.newLayerPeriod;
    creator->gravity = data.gravity;
    creator->strFunction = data.strFunction;
    creator->CreamMeshObject = mesh;
    creator->particlesRoot = moving;

    auto* valve = root.AddComponent<Valve>();
    valve->creamCreator = creator;
    valve->particles = particles;
    valve->_supplyAnimation = animation;
    valve->supplySpawnPoint = spawn->transform();
    return valve;
}

}  // namespace Code
