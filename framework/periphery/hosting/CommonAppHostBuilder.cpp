/*
 * Gathers the parts of a host and hands them to the class that fits the platform. The container
 * and the aggregator are made by their getters when first needed, and the replacing setters go
 * through those same getters to test whether the current one is in use. The setters therefore
 * belong before any call that registers services or subscribes, plug-in setup included. Build
 * passes on the builder's own objects, so the builder and its host share them.
 */
#include "framework/periphery/hosting/CommonAppHostBuilder.h"

#include <utility>

#include "engine/app/Application.h"
#include "framework/core/container/ServiceContainer.h"
#include "framework/periphery/hosting/CommonAppHostAndroid.h"
#include "framework/periphery/hosting/CommonAppHostDummy.h"
#include "framework/periphery/lifecycle/AppLifecycleDispatcherExtensions.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Hosting {
namespace {

// A new container already counts its own built-in registrations; only more than those is "in use".
std::int32_t BuiltInRegistrations() {
    // Counted once, from a temporary container, and kept for the rest of the process.
    static const std::int32_t count = Ioc::ServiceContainer().Count();
    return count;
}

}  // namespace

CommonAppHostBuilder::CommonAppHostBuilder()
    : appLifecycleDispatcher_(std::make_shared<Hosting::AppLifecycleDispatcher>()),
      plugins_(std::make_shared<AppHostPluginsHub>()) {}

std::shared_ptr<Ioc::IServiceContainer> CommonAppHostBuilder::ServiceContainer() {
    if (!serviceContainer_) serviceContainer_ = std::make_shared<Ioc::ServiceContainer>();
    return serviceContainer_;
}

std::shared_ptr<Ioc::EventAggregator> CommonAppHostBuilder::EventAggregator() {
    if (!eventAggregator_) eventAggregator_ = std::make_shared<Ioc::EventAggregator>();
    return eventAggregator_;
}

IAppHostBuilder& CommonAppHostBuilder::SetServiceContainer(std::shared_ptr<Ioc::IServiceContainer> container) {
    if (!container) throw System::ArgumentNullException("serviceContainer");
    // The getter makes a default container when none exists, so a fresh builder compares equal
    // counts and passes. With 2 built-in registrations, for example, a count of 2 is accepted and
    // a count of 3 throws. A container set earlier is measured against the same number.
    if (ServiceContainer()->Count() > BuiltInRegistrations())
        throw System::InvalidOperationException(
            "Failed to change a ServiceContainer implementation because current implementation is already in use. "
            "To avoid this issue you should call SetServiceContainer on top before any other methods of "
            "IAppHostBuilder.");
    serviceContainer_ = std::move(container);
    return *this;
}

CommonAppHostBuilder& CommonAppHostBuilder::SetEventAggregator(std::shared_ptr<Ioc::EventAggregator> aggregator) {
    if (!aggregator) throw System::ArgumentNullException("eventAggregator");
    // A fresh builder makes an empty aggregator here just to be asked, finds 0 subscribers and
    // lets it be replaced. One subscriber is enough to refuse, because replacing the aggregator
    // would leave that subscriber on an object the host doesn't use.
    if (EventAggregator()->SubscribersCount() > 0)
        throw System::InvalidOperationException(
            "Failed to change a EventAggregator implementation because current implementation is already in use. "
            "To avoid this issue you should call SetEventAggregator on top before any other methods of "
            "IAppHostBuilder.");
    eventAggregator_ = std::move(aggregator);
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddAppLifecycleHandler(std::shared_ptr<IAppLifecycleHandler> handler) {
    if (handler) Add(*appLifecycleDispatcher_, std::move(handler), AppHostLayer::Application, 0);
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddPlugin(std::shared_ptr<IAppHostPlugin> plugin) {
    if (!plugin) return *this;
    // The hub comes first: a plug-in it refuses never gets its Setup, and a Setup that calls
    // GetPlugin can already find the plug-in itself. Setup receives this builder, so it may add
    // handlers or further plug-ins before AddPlugin returns.
    plugins_->AddPlugin(plugin);
    plugin->Setup(*this);
    return *this;
}

std::shared_ptr<IAppHostPlugin> CommonAppHostBuilder::GetPlugin(const System::Type& type) const {
    return plugins_->GetPlugin(type);
}

std::shared_ptr<IAppHost> CommonAppHostBuilder::Build() {
    // The getters fill in whatever was never asked for, so the host receives a container and an
    // aggregator even from an untouched builder.
    CommonAppHost::Parts parts{ServiceContainer(), EventAggregator(), appLifecycleDispatcher_, plugins_};
    if (Engine::Application::Platform() == Engine::RuntimePlatform::Android)
        return CommonAppHostAndroid::Create(std::move(parts));
    return CommonAppHostDummy::Create(std::move(parts));
}

}  // namespace Modules::Atrium::Hosting
