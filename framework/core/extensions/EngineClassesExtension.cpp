/*
 * Places transforms in known states: filling a parent, or reset in local or world space. The world
 * reset sets position and rotation directly but gets its scale through SetGlobalScale, which works
 * out a matching local scale. The resets and SetGlobalScale need a non-null transform.
 */
#include "framework/core/extensions/EngineClassesExtension.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"

namespace Modules::General::EngineClassesExtension {

void SafeDestroy(Engine::Object* o) { Engine::Object::Destroy(o); }

void FillParent(Engine::Transform* transform) {
    auto* rect = dynamic_cast<Engine::RectTransform*>(transform);
    // The cast also yields null for a null transform, so that is ignored too.
    if (rect == nullptr) return;
    rect->SetAnchorMin(Engine::Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Engine::Vector2(1.0f, 1.0f));
    rect->SetOffsetMin(Engine::Vector2(0.0f, 0.0f));
    rect->SetOffsetMax(Engine::Vector2(0.0f, 0.0f));
    rect->SetLocalScale(Engine::Vector3::one);
}

void LocalReset(Engine::Transform* transform, float z) {
    transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, z));
    transform->SetLocalRotation(Engine::Quaternion::identity);
    transform->SetLocalScale(Engine::Vector3::one);
}

void GlobalReset(Engine::Transform* transform, float z) {
    transform->SetPosition(Engine::Vector3(0.0f, 0.0f, z));
    transform->SetRotation(Engine::Quaternion::identity);
    SetGlobalScale(transform, Engine::Vector3::one);
}

void SetGlobalScale(Engine::Transform* transform, Engine::Vector3 scale) {
    // With local scale one, the world scale read next is the parents' share alone. Under parents
    // of scale 2, a wanted 1 becomes local 0.5; a leftover local 3 would read as 6 and spoil the
    // division.
    transform->SetLocalScale(Engine::Vector3::one);
    const Engine::Vector3 world = transform->lossyScale();
    auto axis = [](float wanted, float worldAxis) {
        return Engine::Mathf::Approximately(worldAxis, 0.0f) ? 1.0f : wanted / worldAxis;
    };
    transform->SetLocalScale(Engine::Vector3(axis(scale.x, world.x), axis(scale.y, world.y), axis(scale.z, world.z)));
}

}  // namespace Modules::General::EngineClassesExtension
