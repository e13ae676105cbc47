#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace System {
class Type;
}

namespace Modules::General::SceneObjectExtension {

namespace detail {
inline bool Absent(const Engine::GameObject* obj) { return obj == nullptr || !obj->IsAlive(); }
}  // namespace detail

// The object's own component, else the first in its children, depth first (each child's whole
// subtree before the next child); inactive objects included. Null for an absent object.
template <class T>
T* FindComponentInChildren(const Engine::GameObject* obj) {
    if (detail::Absent(obj)) return nullptr;
    if (T* own = obj->GetComponent<T>()) return own;
    const Engine::Transform* t = obj->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        if (T* found = FindComponentInChildren<T>(t->GetChild(i)->gameObject())) return found;
    }
    return nullptr;
}

// The object's own component, else that of its parent, grandparent and so on.
template <class T>
T* FindComponentInParent(const Engine::GameObject* obj) {
    if (detail::Absent(obj)) return nullptr;
    for (const Engine::Transform* t = obj->transform(); t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

// Appends (without clearing) the object's component and then its children's, pre-order.
template <class T>
void FindComponentsInChildren(const Engine::GameObject* obj, std::vector<T*>& list) {
    if (detail::Absent(obj)) return;
    if (T* own = obj->GetComponent<T>()) list.push_back(own);
    const Engine::Transform* t = obj->transform();
    for (int i = 0; i < t->childCount(); ++i) FindComponentsInChildren<T>(t->GetChild(i)->gameObject(), list);
}

// The first component of the type on an ancestor that is active in the hierarchy, from the
// parent upward; the object itself is never searched.
template <class T>
T* GetComponentOnlyInParent(const Engine::GameObject* obj) {
    if (detail::Absent(obj)) return nullptr;
    for (const Engine::Transform* t = obj->transform()->parent(); t != nullptr; t = t->parent()) {
        if (!t->gameObject()->activeInHierarchy()) continue;
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}
// The same with the type known at run time: a component matches when its run-time type is `type`
// or a registered subclass of it.
Engine::Component* GetComponentOnlyInParent(const Engine::GameObject* obj, const System::Type& type);

// The cached component while it lives; else the object's own, or a newly added one. The
// result is cached.
template <class T>
T* GetRequiredComponent(Engine::GameObject* obj, Engine::Ref<T>& component) {
    if (T* cached = component.Get()) return cached;
    T* found = obj->GetComponent<T>();
    if (found == nullptr) found = obj->AddComponent<T>();
    component = found;
    return found;
}

// The engine's depth-first search of the object and its active descendants.
template <class T>
bool TryGetComponentInChildren(const Engine::GameObject* obj, T*& component) {
    component = detail::Absent(obj) ? nullptr : obj->GetComponentInChildren<T>(false);
    return component != nullptr;
}

inline void SetLayerRecursively(Engine::GameObject* obj, int layer) {
    if (detail::Absent(obj)) return;
    obj->SetLayer(layer);
    const Engine::Transform* t = obj->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

// Sorting layer (and, when given, order) of the renderer and canvas of the object and of
// every descendant.
inline void SetSortingLayerRecursively(Engine::GameObject* obj, int layerId, std::optional<int> order = std::nullopt) {
    if (detail::Absent(obj)) return;
    if (auto* renderer = obj->GetComponent<Engine::Renderer>()) {
        renderer->SetSortingLayerID(layerId);
        if (order) renderer->SetSortingOrder(*order);
    }
    if (auto* canvas = obj->GetComponent<Engine::Canvas>()) {
        canvas->sortingLayerID = layerId;
        if (order) canvas->SetSortingOrder(*order);
    }
    const Engine::Transform* t = obj->transform();
    for (int i = 0; i < t->childCount(); ++i) SetSortingLayerRecursively(t->GetChild(i)->gameObject(), layerId, order);
}

// An editor facility: always empty in the running game.
template <class T>
std::vector<T*> GetAllObjectsInScene() {
    return {};
}
std::vector<Engine::Object*> GetAllObjectsInScene(const System::Type& type);

}  // namespace Modules::General::SceneObjectExtension
