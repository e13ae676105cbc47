#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Modules::General::Pool {

// What a take asks for, without templates in the pool's own code: scene objects and components
// are copied from the group's template; any other type is default-constructed.
struct UnitKind {
    // A scene-object or component type: units are copies of the template.
    bool sceneKind = false;
    std::type_index type = typeid(void);
    // The unit's object on a fresh copy: the copy itself, or its component of the type; none when
    // the copy has no such component.
    Engine::Object* (*pickFromCopy)(Engine::GameObject& copy) = nullptr;
    // A new object of another type.
    std::shared_ptr<void> (*make)() = nullptr;
    // Whether an engine object is of the type (a derived kind counts).
    bool (*isEngineOfType)(Engine::Object& object) = nullptr;
};

template <class T>
const UnitKind& KindOf() {
    static const UnitKind kind = [] {
        UnitKind k;
        k.type = typeid(T);
        if constexpr (std::is_same_v<T, Engine::GameObject> || std::is_base_of_v<Engine::Component, T>) {
            k.sceneKind = true;
            k.pickFromCopy = [](Engine::GameObject& copy) -> Engine::Object* {
                if constexpr (std::is_same_v<T, Engine::GameObject>)
                    return &copy;
                else
                    return copy.GetComponent<T>();
            };
            k.isEngineOfType = [](Engine::Object& object) { return dynamic_cast<T*>(&object) != nullptr; };
        } else if constexpr (std::is_base_of_v<Engine::Object, T>) {
            // Other engine objects cannot be made by the pool.
            k.isEngineOfType = [](Engine::Object& object) { return dynamic_cast<T*>(&object) != nullptr; };
        } else if constexpr (std::default_initializable<T>) {
            k.make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        return k;
    }();
    return kind;
}

// The address a pooled object is known by: engine objects by their Object part, so any pointer
// type to them finds the same unit.
template <class T>
const void* IdentityOf(const T* object) {
    if constexpr (std::is_base_of_v<Engine::Object, T>)
        return static_cast<const Engine::Object*>(object);
    else
        return static_cast<const void*>(object);
}

}  // namespace Modules::General::Pool
