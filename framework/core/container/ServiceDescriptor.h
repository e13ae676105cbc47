/*
 * Carries what a container needs to register one service: a lifetime, the abstractions it is bound
 * to, its implementation class and, optionally, a ready instance or a factory. The untyped form
 * stores the class as a pointer given at run time, while the typed form takes it from its template
 * argument. Both answer through IServiceDescriptor with the same untyped values, so code that
 * reads a descriptor need not know which form it has.
 */
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/container/IServiceDescriptor.h"

namespace Modules::Atrium::Ioc {

// ServiceDescriptor<> describes a service by run-time values; ServiceDescriptor<TImplementation>
// by its implementation class.
template <class TImplementation = void>
class ServiceDescriptor;

template <>
class ServiceDescriptor<void> : public IServiceDescriptor {
public:
    ServiceDescriptor(ServiceLifetime lifetime, const System::Type& implementationType,
                      std::vector<ServiceBinding> bindings);
    ServiceDescriptor(ServiceLifetime lifetime, const System::Type& implementationType,
                      std::vector<ServiceBinding> bindings, ServiceFactory factory);
    // Lifetime Singleton; the implementation type is the instance's run-time class.
    ServiceDescriptor(ServiceObject instance, std::vector<ServiceBinding> bindings);
    // Converts the shared pointer to a ServiceObject and delegates to the constructor above, so
    // the lifetime and implementation type are set in one place.
    ServiceDescriptor(const std::shared_ptr<System::Object>& instance, std::vector<ServiceBinding> bindings)
        : ServiceDescriptor(MakeServiceObject(instance), std::move(bindings)) {}

    ServiceLifetime Lifetime() const override { return lifetime; }
    const System::Type* ImplementationType() const override { return implementationType; }
    std::vector<ServiceBinding> Bindings() const override { return bindings; }
    ServiceObject ImplementationInstance() const override { return implementationInstance; }
    ServiceFactory ImplementationFactory() const override { return implementationFactory; }

private:
    ServiceLifetime lifetime;
    std::vector<ServiceBinding> bindings;
    // Not owned: the type object must outlive this descriptor and also a ServiceEntity made from
    // it, which copies only the pointer.
    const System::Type* implementationType;
    ServiceObject implementationInstance;
    ServiceFactory implementationFactory;
};

template <class TImplementation>
class ServiceDescriptor : public IServiceDescriptor {
public:
    using Factory = System::Delegate<std::shared_ptr<TImplementation>(IServiceProvider&)>;

    // Leaves both the instance and the factory empty, which ServiceEntity::Prepare reads as
    // "objects are made by the class's own constructor".
    ServiceDescriptor(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings)
        : lifetime(lifetime), bindings(std::move(bindings)) {}
    ServiceDescriptor(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings, Factory factory)
        : lifetime(lifetime), bindings(std::move(bindings)), implementationFactory(std::move(factory)) {}
    ServiceDescriptor(std::shared_ptr<TImplementation> instance, std::vector<ServiceBinding> bindings)
        : lifetime(ServiceLifetime::Singleton),
          bindings(std::move(bindings)),
          implementationInstance(std::move(instance)) {}

    ServiceLifetime Lifetime() const override { return lifetime; }
    // Stays TImplementation even when the stored instance is of a derived class.
    const System::Type* ImplementationType() const override { return &System::TypeOf<TImplementation>(); }
    std::vector<ServiceBinding> Bindings() const override { return bindings; }
    ServiceObject ImplementationInstance() const override {
        return MakeServiceObject(implementationInstance);
    }
    // Each call wraps the typed delegate anew, yet two results compare equal because
    // ServiceFactory takes over the delegate's target and method. ServiceEntity::EqualsTo depends
    // on this to recognise a descriptor.
    ServiceFactory ImplementationFactory() const override { return ServiceFactory(implementationFactory); }

private:
    ServiceLifetime lifetime;
    std::vector<ServiceBinding> bindings;
    std::shared_ptr<TImplementation> implementationInstance;
    Factory implementationFactory;
};

}  // namespace Modules::Atrium::Ioc
