#pragma once

#include <functional>

#include "framework/periphery/hosting/IAppHostBuilder.h"
#include "framework/periphery/storage/StorageServiceConfig.h"

// The storage plug-in on a host builder. Main thread.
namespace Modules::Atrium::Storage {

// Adds a StorageServicePlugin over a new configuration (a new hub, the default factory).
Hosting::IAppHostBuilder& AddStorageService(Hosting::IAppHostBuilder& builder);
// Calls `configure` with the configuration of the builder's storage plug-in, so the caller can
// replace the factory or register data sources before the host runs. InvalidOperationException
// when the builder holds no storage plug-in.
Hosting::IAppHostBuilder& ConfigureStorageService(Hosting::IAppHostBuilder& builder,
                                                  const std::function<void(StorageServiceConfig&)>& configure);

}  // namespace Modules::Atrium::Storage
