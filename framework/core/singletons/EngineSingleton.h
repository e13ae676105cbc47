#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "framework/core/logging/CustomDebug.h"

namespace Modules::General {

// The per-type registry behind SingletonBehaviour<T>: the registered live instance, the count of
// registered components not yet destroyed, and whether that count ever fell back to 0 through a
// destruction (after which the instance is never created on demand again). A destroyed
// component counts as none. Main thread only.
template <class T>
class EngineSingleton {
public:
    static constexpr const char* autocreateRooName = "AutoSingletons";

    // The persistent root object "AutoSingletons", found by name or created and kept across loads.
    static Engine::Transform* AutocreateRoot() {
        if (autoCreateRoot) return autoCreateRoot.Get();
        Engine::GameObject* root = Engine::GameObject::Find(autocreateRooName);
        if (root == nullptr) {
            root = Engine::GameObject::Create(autocreateRooName);
            Engine::Object::DontDestroyOnLoad(root);
        }
        autoCreateRoot = root->transform();
        return autoCreateRoot.Get();
    }

    static void InternalRegister(T* instance) {
        ++globalInstanceCount;
        if (globalInstanceCount > 1) {
            CustomDebug::LogWarning("More than one awake of SingletonBehaviour " + ClassName());
            return;
        }
        instanceT = instance;
    }

    static void InternalDestroy() {
        if (globalInstanceCount <= 0) {
            CustomDebug::LogWarning("More than one destroy of SingletonBehaviour " + ClassName());
            return;
        }
        --globalInstanceCount;
        if (globalInstanceCount > 0) return;
        destroySingletonCalled = true;
        instanceT = nullptr;
    }

    static bool HasFoundInstance() { return static_cast<bool>(instanceT); }

    static T* GetSingleton(bool autoCreate) {
        if (instanceT) return instanceT.Get();
        T* result = nullptr;
        if (autoCreate && !destroySingletonCalled) {
            Engine::GameObject* made = Engine::GameObject::Create(ClassName());
            made->AddComponent<T>();
            made->transform()->SetParent(AutocreateRoot());
            CustomDebug::LogWarning("Create singleton : " + ClassName());
            result = made->GetComponent<T>();
            if (result == nullptr)
                CustomDebug::LogError("Auto created object does not have component " + ClassName());
        }
        instanceT = result;
        return result;
    }

    static int InstanceCount() { return globalInstanceCount; }
    static bool WasDestroyed() { return destroySingletonCalled; }
    // Forgets everything (tests).
    static void ResetState() {
        instanceT = nullptr;
        globalInstanceCount = 0;
        destroySingletonCalled = false;
        autoCreateRoot = nullptr;
    }

private:
    static std::string ClassName() { return Engine::Resources::ClassNameOf<T>(); }

    static inline Engine::Ref<T> instanceT;
    static inline int globalInstanceCount = 0;
    static inline bool destroySingletonCalled = false;
    static inline Engine::Ref<Engine::Transform> autoCreateRoot;
};

}  // namespace Modules::General
