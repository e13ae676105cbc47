#pragma once

#include <memory>

#include "framework/core/container/IServiceContainer.h"
#include "framework/core/container/ServiceContainerOptions.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {

class ServiceProviderEngine;

// The dependency-injection container. One registration per implementation class, each bound to
// one or more abstractions; the registration added last among those bound to an abstraction
// answers it. A new container already answers IServiceProvider, IServiceContainer and
// IServiceScopeFactory with its engine (so Count starts at 3).
class ServiceContainer : public IServiceContainer {
public:
    // Default options.
    ServiceContainer();
    // No options (null): the shared default options. NotSupportedException ("Mode") for another mode.
    explicit ServiceContainer(std::shared_ptr<ServiceContainerOptions> options);
    ~ServiceContainer() override;

    std::int32_t Count() const override;
    // InvalidOperationException for a second registration of an implementation class or a broken
    // exclusive binding (then nothing is stored); ObjectDisposedException once disposed.
    void AddService(const IServiceDescriptor& descriptor) override;
    // Removes the registration equal to the descriptor; false when there is none.
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    // Resolves in the root scope; none when nothing answers the type.
    ObjectPtr GetService(const System::Type& serviceType) override;
    std::shared_ptr<IServiceScope> CreateScope() override;
    // Disposes the singletons and the other objects tracked by the root scope, newest first, then
    // lets go of the registered instances (they are not disposed), so an object that keeps the
    // container no longer keeps it alive.
    void Dispose() override;

    const std::shared_ptr<ServiceProviderEngine>& Engine() const noexcept { return engine; }

private:
    std::shared_ptr<ServiceProviderEngine> engine;
};

}  // namespace Modules::Atrium::Ioc

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Ioc::ServiceContainer);
