/*
 * Declares the contract for putting a host together step by step. The configuring calls return the
 * builder so they can be chained, and Build ends the chain with the host. Plug-ins receive this
 * same interface in their Setup.
 */
#pragma once

#include <memory>

#include "framework/core/container/IServiceContainer.h"
#include "framework/periphery/hosting/IAppHost.h"
#include "framework/periphery/hosting/IAppHostPlugin.h"
#include "framework/periphery/lifecycle/IAppLifecycleHandler.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Hosting {

// Assembles an application host. Main thread.
class IAppHostBuilder {
public:
    virtual ~IAppHostBuilder() = default;

    virtual std::shared_ptr<Ioc::IServiceContainer> ServiceContainer() = 0;
    virtual IAppHostBuilder& SetServiceContainer(std::shared_ptr<Ioc::IServiceContainer> container) = 0;
    virtual IAppHostBuilder& AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> handler) = 0;
    virtual IAppHostBuilder& AddPlugin(std::shared_ptr<IAppHostPlugin> plugin) = 0;
    // The plug-in added under exactly this concrete type, or null.
    virtual std::shared_ptr<IAppHostPlugin> GetPlugin(const System::Type& type) const = 0;
    virtual std::shared_ptr<IAppHost> Build() = 0;

    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        // The lookup is by exact type, so asking for a base class of an added plug-in gives null;
        // the cast passes a null through. An implementing class that overrides GetPlugin hides
        // this template unless it brings it back with a using declaration.
        return std::dynamic_pointer_cast<T>(GetPlugin(System::TypeOf<T>()));
    }
};

}  // namespace Modules::Atrium::Hosting
