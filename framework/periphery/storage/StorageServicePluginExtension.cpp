/*
 * Puts the storage plug-in on a host builder and later opens its configuration for editing; both
 * functions return the builder so that calls chain, and the add must come first.
 */
#include "framework/periphery/storage/StorageServicePluginExtension.h"

#include <memory>

#include "framework/periphery/storage/StorageServicePlugin.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Storage {

Hosting::IAppHostBuilder& AddStorageService(Hosting::IAppHostBuilder& builder) {
    return builder.AddPlugin(std::make_shared<StorageServicePlugin>(std::make_shared<StorageServiceConfig>()));
}

Hosting::IAppHostBuilder& ConfigureStorageService(Hosting::IAppHostBuilder& builder,
                                                  const std::function<void(StorageServiceConfig&)>& configure) {
    const std::shared_ptr<StorageServicePlugin> plugin = builder.GetPlugin<StorageServicePlugin>();
    if (!plugin)
        throw System::InvalidOperationException(
            "Failed to configure the storage service: the builder holds no plugin of type '" +
            System::TypeOf<StorageServicePlugin>().FullName() + "'. Call AddStorageService first.");
    // An empty function is skipped because calling one throws std::bad_function_call. Otherwise
    // the plug-in's own configuration object is edited in place.
    if (configure) configure(*plugin->Config());
    return builder;
}

}  // namespace Modules::Atrium::Storage
