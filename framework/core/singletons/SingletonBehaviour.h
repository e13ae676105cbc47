#pragma once

#include "engine/core/Component.h"
#include "framework/core/singletons/EngineSingleton.h"
#include "framework/core/singletons/ISingletonBehaviour.h"

namespace Modules::General {

// Base of scene components of which one live instance is wanted; T is the deriving class. A
// component registers itself when created and unregisters when destroyed. Instance() creates one
// under "AutoSingletons" when none exists and none was ever destroyed. The answered pointer is
// for use within the current call; keep an Engine::Ref across frames.
template <class T>
class SingletonBehaviour : public Engine::Component, public ISingletonBehaviour {
public:
    static T* Instance() { return EngineSingleton<T>::GetSingleton(true); }
    static T* InstanceIfExist() { return EngineSingleton<T>::GetSingleton(false); }
    static bool HasFoundInstance() { return EngineSingleton<T>::HasFoundInstance(); }

    bool IsSingletonObject() const override { return true; }

protected:
    void OnCreate() override {
        Engine::Component::OnCreate();
        if (IsSingletonObject()) EngineSingleton<T>::InternalRegister(static_cast<T*>(this));
    }
    void OnDestroy() override {
        Engine::Component::OnDestroy();
        if (IsSingletonObject()) EngineSingleton<T>::InternalDestroy();
    }
};

}  // namespace Modules::General
