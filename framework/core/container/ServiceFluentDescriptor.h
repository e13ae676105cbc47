/*
 * Collects a registration step by step through chained setters that store their values in
 * FluentDescriptorBase. Each setter returns the interface, so calls can be chained in any order,
 * and nothing is checked while values are being collected. Build supplies an implementation type
 * where none was set, and Apply passes on to the base class. The untyped form lets the caller name
 * the type or take it from the instance; the typed form has no setter for it.
 */
#pragma once

#include <memory>
#include <utility>

#include "framework/core/container/FluentDescriptorBase.h"
#include "framework/core/container/IServiceFluentDescriptor.h"

namespace Modules::Atrium::Ioc {

// ServiceFluentDescriptor<> builds an untyped description (its implementation type defaults to
// the instance's run-time class); ServiceFluentDescriptor<T> a typed one (defaults to T itself).
template <class T = void>
class ServiceFluentDescriptor;

template <>
class ServiceFluentDescriptor<void> final : public FluentDescriptorBase,
                                            public IServiceFluentDescriptor<void> {
public:
    using Self = IServiceFluentDescriptor<void>;
    using IServiceFluentDescriptor<void>::BindTo;
    using IServiceFluentDescriptor<void>::SetImplementationType;
    using IServiceFluentDescriptor<void>::SetImplementationInstance;

    explicit ServiceFluentDescriptor(IServiceContainer& container) : FluentDescriptorBase(container) {}

    Self& SetLifetime(ServiceLifetime value) override {
        lifetime = value;
        return *this;
    }
    // Bindings accumulate and keep the call order, whereas a repeated call of the other setters
    // replaces the earlier value.
    Self& BindTo(const System::Type& abstractionType, ServiceBindingOptions options) override {
        abstractions.push_back(ServiceBinding{&abstractionType, options});
        return *this;
    }
    // Stores the address, so the type object must outlive the descriptor.
    Self& SetImplementationType(const System::Type& type) override {
        implementationType = &type;
        return *this;
    }
    Self& SetImplementationInstance(std::shared_ptr<System::Object> instance) override {
        implementationInstance = MakeServiceObject(instance);
        return *this;
    }
    Self& SetImplementationInstance(ObjectPtr instance, const System::Type& instanceType) override {
        // A null instance becomes an empty ServiceObject without a type, so it counts as "no
        // instance" and clears one set earlier.
        implementationInstance =
            instance != nullptr ? ServiceObject{std::move(instance), &instanceType} : ServiceObject{};
        return *this;
    }
    Self& SetImplementationFactory(Factory factory) override {
        implementationFactory = ServiceFactory(std::move(factory));
        return *this;
    }

    void Build() override;
    // The qualified name is needed: a plain Apply() would call this override again without end.
    void Apply() override { FluentDescriptorBase::Apply(); }
};

template <class T>
class ServiceFluentDescriptor final : public FluentDescriptorBase, public IServiceFluentDescriptor<T> {
public:
    using Self = IServiceFluentDescriptor<T>;
    using Factory = typename IFluentImplementationFactory<IServiceFluentDescriptor<T>, T>::Factory;
    using IServiceFluentDescriptor<T>::BindTo;

    explicit ServiceFluentDescriptor(IServiceContainer& container) : FluentDescriptorBase(container) {}

    Self& SetLifetime(ServiceLifetime value) override {
        lifetime = value;
        return *this;
    }
    Self& BindTo(const System::Type& abstractionType, ServiceBindingOptions options) override {
        abstractions.push_back(ServiceBinding{&abstractionType, options});
        return *this;
    }
    Self& SetImplementationInstance(std::shared_ptr<T> instance) override {
        implementationInstance = MakeServiceObject(instance);
        return *this;
    }
    Self& SetImplementationFactory(Factory factory) override {
        implementationFactory = ServiceFactory(std::move(factory));
        return *this;
    }

    // The declared type, not the instance's run-time class.
    void Build() override {
        // Also covers registrations without an instance, where the untyped form would be left with
        // no type.
        if (implementationType == nullptr) implementationType = &System::TypeOf<T>();
    }
    void Apply() override { FluentDescriptorBase::Apply(); }
};

}  // namespace Modules::Atrium::Ioc
