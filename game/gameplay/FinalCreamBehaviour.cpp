/*
 * Derives a capsule from the mesh bounds and builds a child object that carries it as a collider.
 * The radius comes from the z size and the length from the x size, both slightly inset. The end
 * points and radius stay readable in the public fields, in the object's own space; without a
 * usable mesh they keep their defaults and no child is made.
 */
#include "game/gameplay/FinalCreamBehaviour.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace Code {

namespace {

constexpr float kRadiusInset = 0.02f;
constexpr float kLengthInset = 0.025f;
constexpr float kDrop = 0.04f;

}  // namespace

void FinalCreamBehaviour::OnCreate() {
    Component::OnCreate();
    const Engine::MeshFilter* filter = GetComponent<Engine::MeshFilter>();
    const std::shared_ptr<Engine::Mesh> mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    if (!mesh || mesh->vertexCount() == 0) {
        Engine::Debug::LogError("FinalCreamBehaviour: the cream object has no mesh to fit a capsule to");
        return;
    }
    const Engine::Vector3 size = mesh->bounds().size();
    const Engine::Vector3 centre = mesh->bounds().center;
    // Thin or short creams give a ball or nothing rather than a negative capsule.
    capsuleRadius = std::max(0.0f, size.z * 0.5f - kRadiusInset);
    // The round caps take one radius at each end, so the radius comes off the half length. Sizes x
    // 1.0 and z 0.4 give radius 0.18 and half length 0.295.
    const float halfLength = std::max(0.0f, size.x * 0.5f - capsuleRadius - kLengthInset);
    capsuleFrom = centre + Engine::Vector3(-halfLength, -kDrop, 0.0f);
    capsuleTo = centre + Engine::Vector3(halfLength, -kDrop, 0.0f);

    Engine::GameObject* capsule = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Capsule);
    Engine::Object::DestroyImmediate(capsule->GetComponent<Engine::MeshRenderer>());
    Engine::Object::DestroyImmediate(capsule->GetComponent<Engine::MeshFilter>());
    Engine::Transform* placed = capsule->transform();
    placed->SetParent(transform(), false);
    // Mesh bounds are in the object's own space.
    placed->SetLocalPosition((capsuleFrom + capsuleTo) * 0.5f);
    // A capsule stands along its own y axis; a quarter turn about z lays it along x.
    placed->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    placed->SetLocalScale(Engine::Vector3::one);
    if (auto* collider = capsule->GetComponent<Engine::CapsuleCollider>()) {
        // The height includes both caps: 0.36 + 0.59 = 0.95 for the sizes above.
        collider->SetHeight(2.0f * capsuleRadius + (capsuleTo.x - capsuleFrom.x));
        collider->SetRadius(capsuleRadius);
    }
}

}  // namespace Code
