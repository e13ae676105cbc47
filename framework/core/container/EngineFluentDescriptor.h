/*
 * Builds a registration whose object comes from an engine resource. The setters fill either the
 * base class's registration fields or a State block held by shared_ptr, and Apply hands the
 * completed descriptor to the container. The creation function is bound to that State in the
 * constructor, so a resource setter called later, even after Apply, still affects the next
 * creation.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Debug.h"
#include "engine/resources/Resources.h"
#include "framework/core/container/FluentDescriptorBase.h"
#include "framework/core/container/IEngineFluentDescriptor.h"
#include "runtime/Delegate.h"

namespace Modules::Atrium::Ioc {

// Describes a service taken from the engine's resource store: the kept reference, else the asset
// loaded from `path`; answered as it is, or as a fresh copy when instantiate-on-demand is on
// (the default). The container calls the creation function with the resolving scope.
template <class T>
class EngineFluentDescriptor final : public FluentDescriptorBase, public IEngineFluentDescriptor<T> {
    static_assert(std::is_copy_constructible_v<T>, "an engine service is instantiated by copying its asset");

public:
    using Self = IEngineFluentDescriptor<T>;
    using IEngineFluentDescriptor<T>::BindTo;

    explicit EngineFluentDescriptor(IServiceContainer& container)
        : FluentDescriptorBase(container), state(std::make_shared<State>()) {
        implementationFactory = ServiceFactory(
            System::Delegate<std::shared_ptr<T>(IServiceProvider&)>::template Bind<&State::Create>(state));
    }

    Self& SetLifetime(ServiceLifetime value) override {
        lifetime = value;
        return *this;
    }
    Self& BindTo(const System::Type& abstractionType, ServiceBindingOptions options) override {
        abstractions.push_back(ServiceBinding{&abstractionType, options});
        return *this;
    }
    // A null instance is stored as an empty ServiceObject, the same as none set.
    Self& SetImplementationInstance(std::shared_ptr<T> instance) override {
        implementationInstance = MakeServiceObject(instance);
        return *this;
    }
    Self& SetPathToResource(std::string path) override {
        std::lock_guard guard(state->mutex);
        state->path = std::move(path);
        return *this;
    }
    Self& SetReferenceToResource(std::shared_ptr<T> reference) override {
        std::lock_guard guard(state->mutex);
        state->reference = std::move(reference);
        return *this;
    }
    Self& SetKeepReferenceToResource(bool keep) override {
        std::lock_guard guard(state->mutex);
        state->shouldKeepReference = keep;
        return *this;
    }
    Self& SetInstantiateOnDemand(bool instantiate) override {
        std::lock_guard guard(state->mutex);
        state->shouldInstantiate = instantiate;
        return *this;
    }
    // Drops the factory bound in the constructor, and no setter of this class puts it back. With
    // no instance set, the descriptor then offers just its implementation type.
    Self& SetUseInstance() override {
        implementationFactory = nullptr;
        return *this;
    }

    void Build() override {
        if (implementationType == nullptr) implementationType = &System::TypeOf<T>();
    }
    // Joins the Apply of both bases, so AsSingleton() and its siblings also end in the base's
    // Build-then-register step.
    void Apply() override { FluentDescriptorBase::Apply(); }

private:
    // Shared with the registered factory, which outlives this descriptor.
    struct State {
        // Guards the fields below, which setters may change while another thread is creating an
        // object.
        std::mutex mutex;
        std::string path;
        std::shared_ptr<T> reference;
        bool shouldKeepReference = false;
        bool shouldInstantiate = true;

        std::shared_ptr<T> Create(IServiceProvider&) {
            std::unique_lock guard(mutex);
            std::shared_ptr<T> source = reference;
            // A set or kept reference wins over the path. Loading happens under the mutex, so with
            // keeping on, a second thread waits and then finds the reference instead of loading
            // again; the load must not call back into this State, as the mutex is not recursive.
            if (source == nullptr) {
                source = Engine::Resources::Load<T>(path);
                // A failed load stores null here, so the next creation tries again.
                if (shouldKeepReference) reference = source;
            }
            // The flag and path are copied under the lock because the logging and T's copy
            // constructor run after it is released.
            const bool instantiate = shouldInstantiate;
            const std::string from = path;
            guard.unlock();
            if (source == nullptr) {
                Engine::Debug::LogError("[EngineFluentDescriptor] No resource of type " +
                                        System::TypeOf<T>().DisplayName() + " at '" + from + "'");
                return nullptr;
            }
            // Without instantiation, callers share the source object itself, so a change made by
            // one is seen by the others.
            return instantiate ? std::make_shared<T>(*source) : source;
        }
    };

    std::shared_ptr<State> state;
};

}  // namespace Modules::Atrium::Ioc
