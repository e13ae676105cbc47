#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Resources.h"

namespace Engine {
class Transform;
}

namespace Modules::General::EngineClassesExtension {

// The engine's deferred destroy.
void SafeDestroy(Engine::Object* o);
// Stretches a rectangle transform over its whole parent at scale one; other kinds are left.
void FillParent(Engine::Transform* transform);
// Local position (0, 0, z), identity rotation, scale one.
void LocalReset(Engine::Transform* transform, float z = 0.0f);
// World position (0, 0, z), identity rotation, world scale one.
void GlobalReset(Engine::Transform* transform, float z = 0.0f);
// Local scale set so that the world scale becomes `scale`: reset to one, read the world scale,
// divide. An axis whose world scale is (about) zero under its parents cannot be scaled; its
// local scale stays 1 instead of growing without bound.
void SetGlobalScale(Engine::Transform* transform, Engine::Vector3 scale);

// The first component of type T whose object belongs to `scene`: active ones first (in the
// engine's order), then every one under the scene's root objects, inactive included. Null when
// the scene is not loaded or holds none.
template <class T>
T* GetRootComponent(Engine::Scene scene) {
    if (!scene.isLoaded()) return nullptr;
    for (T* found : Engine::Object::FindObjectsOfType<T>(false)) {
        if (found->gameObject()->scene() == scene) return found;
    }
    for (const Engine::Scene& loaded : Engine::SceneManager::GetLoadedScenes()) {
        for (Engine::GameObject* root : loaded.GetRootGameObjects()) {
            for (T* found : root->GetComponentsInChildren<T>(true)) {
                if (found->gameObject()->scene() == scene) return found;
            }
        }
    }
    return nullptr;
}

// A new copy, under `parent`, of the template stored at `path`: the object itself, or its
// component of type T. A missing template is logged and answers none.
template <class T = Engine::GameObject>
T* Instantiate(const std::string& path, Engine::Transform* parent = nullptr) {
    std::shared_ptr<Engine::Template> original = Engine::Resources::Load<Engine::Template>(path);
    if (!original) {
        Engine::Debug::LogError(fmt::format("Resource not found at '{}'", path));
        return nullptr;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(*original, parent);
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
        return made;
    } else {
        return made == nullptr ? nullptr : made->GetComponent<T>();
    }
}

}  // namespace Modules::General::EngineClassesExtension
