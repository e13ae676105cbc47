#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Component;

// A type AddComponent (or GameObject::CreateWith) accepts: a Component that Instantiate can copy.
template <class T>
concept CopyableComponent = std::is_base_of_v<Component, T> && std::is_copy_constructible_v<T>;

// A part of a GameObject, owned by it. Game behaviours derive from Component and override the
// hooks they need; an override calls its base first.
//
// Copies: Instantiate of a live object copies each component with its copy constructor, so a
// component type must be copy-constructible (AddComponent refuses one that is not). The copy
// needs no remapping code: every Ref it holds that points into the copied hierarchy is pointed at
// the copy's counterpart, and Refs to objects outside keep their object (see CloneMap.h). Events
// and UI listeners start empty on a copy.
//
// Hooks:
//   OnCreate     inside AddComponent (or when an instantiated copy or template is complete and
//                placed under its parent)
//   OnEnable     when the component becomes enabled and its object active in the hierarchy
//   OnStart      once, before the component's first update
//   OnUpdate     every frame while enabled and active
//   OnLateUpdate every frame after all updates and routines
//   OnDisable    when it stops being enabled and active (also before destruction)
//   OnDestroy    when it is destroyed
//   OnApplicationPause / OnApplicationFocus when the host raises them
//   ReleaseAsset when an asset it may hold is destroyed
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const noexcept { return gameObject_; }
    Transform* transform() const noexcept;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Whether the component wants to run; updates also need the object active in the hierarchy.
    bool enabled() const noexcept { return enabled_; }
    virtual void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const noexcept { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Starts a routine owned by this component; it runs at once up to its first wait. It stops
    // with StopRoutine, StopAllRoutines, the component's destruction or its object's
    // deactivation. Starting on an inactive object logs an error and answers an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine this component started (others are left alone).
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    // Makes the copy used by Instantiate of a live object: the component's own type,
    // copy-constructed.
    virtual std::unique_ptr<Component> Clone() const;

protected:
    Component();
    Component(const Component& other);

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    // An asset (material, mesh, clip) was destroyed: a component that holds it lets go of it.
    // An override calls its base first.
    virtual void ReleaseAsset(const Object& asset) { (void)asset; }

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class Player;

    using Copier = std::unique_ptr<Component> (*)(const Component&);

    // Whether T has its own per-frame hook somewhere below Component (an inaccessible
    // override counts as one).
    template <class T>
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &T::OnUpdate; })
            return !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
        else
            return true;
    }
    template <class T>
    static constexpr bool OverridesLateUpdate() {
        if constexpr (requires { &T::OnLateUpdate; })
            return !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
        else
            return true;
    }
    template <class T>
    static std::unique_ptr<Component> CopyOf(const Component& source) {
        return std::unique_ptr<Component>(new T(static_cast<const T&>(source)));
    }
    template <class T>
    void Describe() {
        copier_ = &CopyOf<T>;
        wantsUpdate_ = OverridesUpdate<T>();
        wantsLateUpdate_ = OverridesLateUpdate<T>();
    }

    GameObject* gameObject_ = nullptr;
    Copier copier_ = nullptr;
    std::int32_t updateIndex_ = -1;
    std::int32_t lateUpdateIndex_ = -1;
    std::int32_t routineCount_ = 0;
    bool enabled_ = true;
    bool live_ = false;  // OnEnable ran and OnDisable did not since
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool isTransform_ = false;
};

}  // namespace Engine

#include "engine/core/GameObject.h"
