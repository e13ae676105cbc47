#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/HideFlags.h"
#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class Transform;
class Template;
struct Vector3;
struct Quaternion;

// Root of every engine object: scene objects and their components.
//
// Accessors carry the engine's property names (`name()`, `hideFlags()`); setters add `Set`.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const noexcept { return instanceId_; }
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    HideFlags hideFlags() const noexcept { return hideFlags_; }
    void SetHideFlags(HideFlags flags) noexcept { hideFlags_ = flags; }
    // False from the moment the object is destroyed.
    bool IsAlive() const noexcept { return slot_->object.load(std::memory_order_relaxed) != nullptr; }

    // Makes the object absent at once (handles test false, no further hooks), runs its destroy
    // hooks and frees it at the end of the frame. With a delay (scaled seconds) all of that
    // happens once the delay has passed. A GameObject takes its components and children along;
    // a Transform cannot be destroyed on its own. An asset (material, mesh, audio clip) is owned
    // by its holders: it turns none at once, the components holding it let go of it, and it is
    // freed with its last holder.
    static void Destroy(Object* object, float delay = 0.0f);
    template <class T>
    static void Destroy(const Ref<T>& object, float delay = 0.0f) {
        Destroy(static_cast<Object*>(object.Get()), delay);
    }
    // As Destroy, but frees at once.
    static void DestroyImmediate(Object* object);
    template <class T>
    static void DestroyImmediate(const Ref<T>& object) {
        DestroyImmediate(static_cast<Object*>(object.Get()));
    }
    // Moves a root object (or a component's root object) into the persistent scene, so scene
    // loads leave it alone.
    static void DontDestroyOnLoad(Object* object);
    template <class T>
    static void DontDestroyOnLoad(const Ref<T>& object) {
        DontDestroyOnLoad(static_cast<Object*>(object.Get()));
    }

    // Deep copy of a live object, named "<name>(Clone)": the hierarchy with every component
    // copying itself (Clone hook), its handles pointed into the copy (see CloneMap.h), then put in
    // its place, then the creation hooks, then active. Without a parent the copy takes the
    // original's world position and rotation; under a parent, its local ones.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    // The copy of a component: the matching component on the copied object.
    template <class T>
        requires(!std::is_same_v<T, GameObject>)
    static T* Instantiate(const T* original, Transform* parent = nullptr);
    // Runs a template's builder; the new root is named "<template name>(Clone)" and put in its
    // place (under the parent, at the position) before the creation hooks run.
    static GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
    static GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

    // Objects of a type (a component type or GameObject) in the loaded scenes, in hierarchy order.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: its own identity and handles; name and hide flags are copied.
    Object(const Object& other);

private:
    friend class World;
    friend Detail::ObjectSlot* Detail::SlotOf(const Object* object) noexcept;

    Detail::ObjectSlot* slot_;
    int instanceId_;
    std::string name_;
    HideFlags hideFlags_ = HideFlags::None;
};

}  // namespace Engine
