#pragma once

#include <vector>

#include "framework/core/container/IServiceDescriptor.h"

namespace Modules::Atrium::Ioc {

class IServiceContainer;

// State shared by the fluent descriptors. A fluent descriptor is itself the descriptor that is
// registered: Apply() completes it with Build() and adds it to its container.
class FluentDescriptorBase : public IServiceDescriptor {
public:
    explicit FluentDescriptorBase(IServiceContainer& container) : container(&container) {}

    ServiceLifetime Lifetime() const override { return lifetime; }
    const System::Type* ImplementationType() const override { return implementationType; }
    // A new copy of the bindings, in the order of the BindTo calls.
    std::vector<ServiceBinding> Bindings() const override { return abstractions; }
    ServiceObject ImplementationInstance() const override { return implementationInstance; }
    ServiceFactory ImplementationFactory() const override { return implementationFactory; }

    virtual void Build() = 0;
    virtual void Apply();

protected:
    IServiceContainer* container;
    std::vector<ServiceBinding> abstractions;
    ServiceLifetime lifetime = ServiceLifetime::Singleton;
    const System::Type* implementationType = nullptr;
    ServiceObject implementationInstance;
    ServiceFactory implementationFactory;
};

}  // namespace Modules::Atrium::Ioc
