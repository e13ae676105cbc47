/*
 * Connects model singletons to whichever application host is active at the moment of the call,
 * keeping no host or service between calls. Loading needs a started service, so
 * ActiveStorageService throws without one, while RemoveFromActiveHub does nothing when there is no
 * host or hub, so a model can still be closed then.
 */
#include "framework/periphery/storage/DataModelSingleton.h"

#include "framework/periphery/hosting/AppHost.h"
#include "framework/periphery/hosting/IAppHost.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Storage::Detail {

std::shared_ptr<IStorageService> ActiveStorageService(const System::Type& model) {
    const std::shared_ptr<Hosting::IAppHost> host = Hosting::AppHost::Instance();
    if (!host)
        throw System::InvalidOperationException("Unable to get the instance of data model '" + model.FullName() +
                                                "': no application host is active.");
    std::shared_ptr<IStorageService> service = host->StorageService();
    // Both are checked here because DataModelSingleton::Instance dereferences the hub and the
    // factory without testing them.
    if (!service->DataSources() || !service->DataSourceFactory())
        throw System::InvalidOperationException("Unable to get the instance of data model '" + model.FullName() +
                                                "': the storage service has not started.");
    return service;
}

void RemoveFromActiveHub(const std::shared_ptr<IDataSource<>>& source) {
    // A model whose source is gone, or that never had one, passes null.
    if (!source) return;
    const std::shared_ptr<Hosting::IAppHost> host = Hosting::AppHost::Instance();
    if (!host) return;
    if (const std::shared_ptr<IDataSourceHub> hub = host->StorageService()->DataSources()) hub->Remove(source);
}

}  // namespace Modules::Atrium::Storage::Detail
