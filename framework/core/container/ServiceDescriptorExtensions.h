/*
 * Turns a pair of template arguments, implementation and abstraction, into a typed descriptor with
 * a single binding and hands it to the container. The public functions differ in the lifetime they
 * fix and in whether objects come from the class itself, from a factory or from a given instance.
 * The first two kinds go through Detail::Add; the instance kind builds its descriptor directly,
 * because that constructor sets the lifetime itself. A failed registration surfaces as whatever
 * exception AddService throws.
 */
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "framework/core/container/IServiceContainer.h"
#include "framework/core/container/ServiceDescriptor.h"

// Registration of an implementation class under one abstraction it derives from.
namespace Modules::Atrium::Ioc {

namespace Detail {

template <class TImplementation, class TAbstraction>
std::vector<ServiceBinding> OneBinding(ServiceBindingOptions options) {
    // A wrong pair fails at compile time. Passing does not prove that a cast exists, since
    // is_base_of also accepts private and ambiguous bases; ServiceEntity::Prepare looks up the
    // actual path at run time.
    static_assert(
        std::is_base_of_v<TAbstraction, TImplementation> || std::is_same_v<TAbstraction, TImplementation>,
        "the implementation must derive from the abstraction");
    return {ServiceBinding{&System::TypeOf<TAbstraction>(), options}};
}

template <class TImplementation, class TAbstraction>
void Add(IServiceContainer& container, ServiceLifetime lifetime, ServiceBindingOptions options) {
    // The descriptor is a temporary that ends with this statement, so a container has to take its
    // own copies of the values, as ServiceEntity does.
    container.AddService(
        ServiceDescriptor<TImplementation>(lifetime, OneBinding<TImplementation, TAbstraction>(options)));
}

// Factory is a nested type of a template that depends on TImplementation, so it cannot be used to
// deduce that argument. Callers name both template arguments, and a lambda can then convert to the
// delegate type.
template <class TImplementation, class TAbstraction>
void Add(IServiceContainer& container, ServiceLifetime lifetime,
         typename ServiceDescriptor<TImplementation>::Factory factory, ServiceBindingOptions options) {
    container.AddService(ServiceDescriptor<TImplementation>(
        lifetime, OneBinding<TImplementation, TAbstraction>(options), std::move(factory)));
}

}  // namespace Detail

template <class TImplementation, class TAbstraction>
void AddTransientService(IServiceContainer& container,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Transient, options);
}

template <class TImplementation, class TAbstraction>
void AddTransientService(IServiceContainer& container,
                         typename ServiceDescriptor<TImplementation>::Factory factory,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Transient, std::move(factory),
                                               options);
}

// ServiceProviderEngine accepts an implementation class once. After AddScopedService<X, A>, a call
// of AddScopedService<X, B> throws InvalidOperationException; to offer X under both A and B,
// register one descriptor with two bindings.
template <class TImplementation, class TAbstraction>
void AddScopedService(IServiceContainer& container,
                      ServiceBindingOptions options = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Scoped, options);
}

template <class TImplementation, class TAbstraction>
void AddScopedService(IServiceContainer& container,
                      typename ServiceDescriptor<TImplementation>::Factory factory,
                      ServiceBindingOptions options = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Scoped, std::move(factory),
                                               options);
}

template <class TImplementation, class TAbstraction>
void AddSingletonService(IServiceContainer& container,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Singleton, options);
}

// The instance itself is the service; the container never disposes it.
template <class TImplementation, class TAbstraction>
void AddSingletonService(IServiceContainer& container, std::shared_ptr<TImplementation> instance,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    // No lifetime is passed: this descriptor constructor sets Singleton, the one lifetime
    // ServiceEntity::Validate accepts together with an instance.
    container.AddService(ServiceDescriptor<TImplementation>(
        std::move(instance), Detail::OneBinding<TImplementation, TAbstraction>(options)));
}

template <class TImplementation, class TAbstraction>
void AddSingletonService(IServiceContainer& container,
                         typename ServiceDescriptor<TImplementation>::Factory factory,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Singleton, std::move(factory),
                                               options);
}

}  // namespace Modules::Atrium::Ioc
