#pragma once

#include <memory>

#include "framework/periphery/storage/IDataSourceFactory.h"
#include "framework/periphery/storage/IDataSourceHub.h"

namespace Modules::Atrium::Storage {

// What the storage plug-in hands to the storage service when the host runs: a new hub (the
// caller may register sources in it beforehand) and a factory, the default one unless replaced.
// Main thread.
class StorageServiceConfig {
public:
    StorageServiceConfig();

    const std::shared_ptr<IDataSourceHub>& DataSources() const noexcept { return dataSources_; }
    const std::shared_ptr<IDataSourceFactory>& DataSourceFactory() const noexcept { return dataSourceFactory_; }
    // ArgumentNullException for null.
    void SetDataSourceFactory(std::shared_ptr<IDataSourceFactory> factory);

private:
    std::shared_ptr<IDataSourceHub> dataSources_;
    std::shared_ptr<IDataSourceFactory> dataSourceFactory_;
};

}  // namespace Modules::Atrium::Storage
