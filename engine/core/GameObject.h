#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Engine {

// A scene object: a name, tag, layer, active flag, a Transform and other components. Owned by
// its scene; create one with Create, remove it with Destroy.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new root object in the active scene (in the scene being built while a scene builder
    // runs), or a child of `parent` in the parent's scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a Transform kind of its own (for instance a RectTransform).
    template <class TransformT>
        requires std::is_base_of_v<Transform, TransformT> && CopyableComponent<TransformT>
    static GameObject* CreateWith(std::string name = "GameObject", Transform* parent = nullptr) {
        TransformT* made = new TransformT();
        static_cast<Component*>(made)->template Describe<TransformT>();
        return CreateWithTransform(std::move(name), parent, std::unique_ptr<Transform>(made));
    }

    Transform* transform() const noexcept { return transform_; }
    // Swaps the Transform for another kind (a RectTransform, say), keeping the local values,
    // the parent, the sibling place and the children. Answers the present one when it is
    // already of that kind. Handles to the old Transform turn none.
    template <class TransformT>
        requires std::is_base_of_v<Transform, TransformT> && CopyableComponent<TransformT>
    TransformT* UseTransform() {
        if (auto* present = dynamic_cast<TransformT*>(transform_)) return present;
        TransformT* made = new TransformT();
        static_cast<Component*>(made)->template Describe<TransformT>();
        ReplaceTransform(std::unique_ptr<Transform>(made));
        return made;
    }
    GameObject* gameObject() noexcept { return this; }

    const std::string& tag() const noexcept { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }
    int layer() const noexcept { return layer_; }
    void SetLayer(int layer) noexcept { layer_ = layer; }

    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene scene() const noexcept;

    // Adds a component; its OnCreate (and OnEnable when active) run before this returns. A type
    // that cannot be copy-constructed is refused here, as Instantiate could not copy it.
    template <class T>
        requires CopyableComponent<T>
    T* AddComponent() {
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one Transform; use CreateWith");
        std::unique_ptr<Component> component(new T());
        static_cast<Component*>(component.get())->template Describe<T>();
        return static_cast<T*>(Attach(std::move(component)));
    }

    // First component that is a T (the type itself or derived from it), in component order.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* found = dynamic_cast<T*>(c.get())) return found;
        return nullptr;
    }
    // First component whose dynamic type is exactly T (a derived kind does not match).
    template <class T>
    T* GetComponentExact() const {
        for (const auto& c : components_)
            if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_)
            if (T* found = dynamic_cast<T*>(c.get())) result.push_back(found);
        return result;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const GameObject* child : ChildObjects())
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->ParentObject())
            if (includeInactive || go->activeInHierarchy_)
                if (T* found = go->GetComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const GameObject* go = this; go; go = go->ParentObject())
            if (includeInactive || go->activeInHierarchy_)
                for (T* found : go->GetComponents<T>()) result.push_back(found);
        return result;
    }

    std::size_t componentCount() const noexcept { return components_.size(); }
    Component* GetComponentAtIndex(std::size_t index) const;
    int GetComponentIndex(const Component* component) const;

    // The first active object with this name in the loaded scenes, in hierarchy order. A name
    // with '/' is a path from a root object ("Root/Child").
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Object;
    friend class SceneManager;

    explicit GameObject(std::string name);
    static GameObject* CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    Component* Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    // Adds a copy made by Instantiate; its OnCreate runs once the whole copy is complete.
    void AttachCopy(std::unique_ptr<Component> component);
    void Unstage();
    GameObject* ParentObject() const;
    std::vector<GameObject*> ChildObjects() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (T* found = dynamic_cast<T*>(c.get())) out.push_back(found);
        for (const GameObject* child : ChildObjects()) child->CollectInChildren(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Detail::SceneData* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::size_t storeIndex_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool staged_ = false;  // being built by Instantiate; inactive until placed
    bool destroying_ = false;
};

// Component lookups forward to the object.
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInParent<T>(includeInactive) : std::vector<T*>{};
}

namespace Detail {
// Every live object of the loaded scenes (the persistent one last), depth first.
std::vector<GameObject*> AllSceneObjects(bool includeInactive);
}  // namespace Detail

template <class T>
    requires(!std::is_same_v<T, GameObject>)
T* Object::Instantiate(const T* original, Transform* parent) {
    if (!original) return nullptr;
    const GameObject* source = original->gameObject();
    int index = source->GetComponentIndex(original);
    GameObject* copy = Instantiate(source, parent);
    if (!copy || index < 0) return nullptr;
    return dynamic_cast<T*>(copy->GetComponentAtIndex(static_cast<std::size_t>(index)));
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : Detail::AllSceneObjects(includeInactive)) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return go;
        } else {
            for (const auto& c : go->components_)
                if (T* found = dynamic_cast<T*>(c.get())) return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> result;
    for (GameObject* go : Detail::AllSceneObjects(includeInactive)) {
        if constexpr (std::is_same_v<T, GameObject>) {
            result.push_back(go);
        } else {
            for (const auto& c : go->components_)
                if (T* found = dynamic_cast<T*>(c.get())) result.push_back(found);
        }
    }
    return result;
}

}  // namespace Engine
