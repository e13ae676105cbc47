/*
 * Carries the platform-independent part of the storage service. RunAsync must come before the hub
 * and factory are used, since both are null until then.
 */
#include "framework/periphery/storage/StorageServiceBase.h"

#include <fmt/format.h>

#include "framework/periphery/storage/IDataSourceHub.h"
#include "framework/periphery/storage/StorageDetail.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Storage {

void StorageServiceBase::OnAppPause() {
    // A pause can arrive before RunAsync has supplied a hub; there is nothing to save then.
    if (dataSources_) dataSources_->SaveAll();
}

System::Task<> StorageServiceBase::RunAsync(const StorageServiceConfig& config) {
    // Copies the shared pointers, so the hub and factory outlive the configuration, and a factory
    // set on it later doesn't reach this service.
    dataSources_ = config.DataSources();
    dataSourceFactory_ = config.DataSourceFactory();
    return System::Task<>::CompletedTask();
}

void StorageServiceBase::ThrowNoRoot(StorageScope scope) {
    throw System::NotImplementedException(
        fmt::format("Unable to determine a root path for storage scope '${0}'", Detail::EnumText(scope)));
}

}  // namespace Modules::Atrium::Storage

CREAMLINE_TYPE(Modules::Atrium::Storage::StorageServiceBase, "Modules.Atrium.Storage.StorageServiceBase") {
    b.Abstract().Implements<Modules::Atrium::Storage::IStorageService>();
}
