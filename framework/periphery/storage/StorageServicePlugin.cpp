/*
 * Wires one storage implementation into a host in two steps that must run in order: ConfigureAsync
 * registers it under IStorageService, and RunAsync resolves that registration, subscribes it to
 * lifecycle events and starts it. The configuration given to the constructor is held until
 * RunAsync hands it over, so edits made before then still take effect.
 */
#include "framework/periphery/storage/StorageServicePlugin.h"

#include <utility>

#include "engine/app/Application.h"
#include "framework/core/container/ServiceDescriptorExtensions.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "framework/periphery/hosting/IAppHost.h"
#include "framework/periphery/lifecycle/AppLifecycleDispatcherExtensions.h"
#include "framework/periphery/storage/StorageServiceAndroid.h"
#include "framework/periphery/storage/StorageServiceGeneric.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Storage {

StorageServicePlugin::StorageServicePlugin(std::shared_ptr<StorageServiceConfig> config) : config_(std::move(config)) {
    // Rejecting null here lets RunAsync dereference config_ without a check.
    if (!config_) throw System::ArgumentNullException("config");
}

System::Task<> StorageServicePlugin::ConfigureAsync(const std::shared_ptr<Hosting::IAppHost>& host) {
    Ioc::IServiceContainer& container = *host->ServiceContainer();
    if (Engine::Application::Platform() == Engine::RuntimePlatform::Android)
        Ioc::AddSingletonService<StorageServiceAndroid, IStorageService>(container, Ioc::ServiceBindingOptions::Exclusive);
    else
        Ioc::AddSingletonService<StorageServiceGeneric, IStorageService>(container, Ioc::ServiceBindingOptions::Exclusive);
    return System::Task<>::CompletedTask();
}

System::Task<> StorageServicePlugin::RunAsync(const std::shared_ptr<Hosting::IAppHost>& host) {
    const auto service =
        std::dynamic_pointer_cast<StorageServiceBase>(Ioc::GetRequiredService<IStorageService>(*host->ServiceContainer()));
    if (!service) throw System::InvalidCastException("The storage service is not a StorageServiceBase.");
    // The handler is added before the service starts, so lifecycle events raised while the start
    // task is still pending already have a route to it.
    Hosting::Add(*host->AppLifecycleDispatcher(), service, Hosting::AppHostLayer::PostInternal, HandlerOrder);
    return service->RunAsync(*config_);
}

}  // namespace Modules::Atrium::Storage

CREAMLINE_TYPE(Modules::Atrium::Storage::StorageServicePlugin, "Modules.Atrium.Storage.StorageServicePlugin") {}
