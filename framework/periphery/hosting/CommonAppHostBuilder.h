#pragma once

#include <memory>

#include "framework/core/events/EventAggregator.h"
#include "framework/periphery/hosting/AppHostPluginsHub.h"
#include "framework/periphery/hosting/IAppHostBuilder.h"
#include "framework/periphery/lifecycle/AppLifecycleDispatcher.h"

namespace Modules::Atrium::Hosting {

// Assembles a CommonAppHost: a service container and an event aggregator (made on first use
// unless set), a lifecycle dispatcher and a plug-in hub. Build makes the Android host when the
// engine's platform is Android and the dummy host elsewhere (the Android host calls a native
// class no other platform has). Main thread.
class CommonAppHostBuilder final : public IAppHostBuilder {
public:
    CommonAppHostBuilder();

    // Made on first use: a ServiceContainer with default options.
    std::shared_ptr<Ioc::IServiceContainer> ServiceContainer() override;
    // Made on first use: an empty EventAggregator.
    std::shared_ptr<Ioc::EventAggregator> EventAggregator();
    const std::shared_ptr<Hosting::AppLifecycleDispatcher>& AppLifecycleDispatcher() const noexcept {
        return appLifecycleDispatcher_;
    }
    const std::shared_ptr<AppHostPluginsHub>& Plugins() const noexcept { return plugins_; }

    // Allowed only while the current container holds no registration of its own (beyond those a
    // new container starts with); otherwise InvalidOperationException.
    IAppHostBuilder& SetServiceContainer(std::shared_ptr<Ioc::IServiceContainer> container) override;
    // Allowed only while the current aggregator has no subscriber; otherwise InvalidOperationException.
    CommonAppHostBuilder& SetEventAggregator(std::shared_ptr<Ioc::EventAggregator> aggregator);
    // Null is ignored; otherwise the handler joins the dispatcher at layer Application, order 0.
    IAppHostBuilder& AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> handler) override;
    // Null is ignored; otherwise the hub takes it (or refuses a second of its type), then its Setup runs.
    IAppHostBuilder& AddPlugin(std::shared_ptr<IAppHostPlugin> plugin) override;
    std::shared_ptr<IAppHostPlugin> GetPlugin(const System::Type& type) const override;
    using IAppHostBuilder::GetPlugin;
    // The new host registers itself in the container as the exclusive IAppHost, so a second
    // Build of one builder is refused by the container.
    std::shared_ptr<IAppHost> Build() override;

private:
    std::shared_ptr<Ioc::IServiceContainer> serviceContainer_;
    std::shared_ptr<Ioc::EventAggregator> eventAggregator_;
    std::shared_ptr<Hosting::AppLifecycleDispatcher> appLifecycleDispatcher_;
    std::shared_ptr<AppHostPluginsHub> plugins_;
};

}  // namespace Modules::Atrium::Hosting
