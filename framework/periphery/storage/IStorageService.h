#pragma once

#include <memory>
#include <string>

#include "framework/periphery/storage/IDataSourceFactory.h"
#include "framework/periphery/storage/IDataSourceHub.h"
#include "framework/periphery/storage/StorageScope.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// Where every data source's files live, and the application's data sources: the hub of registered
// sources and the factory of default ones. Resolved from the application host's container; main
// thread.
class IStorageService {
public:
    virtual ~IStorageService() = default;

    virtual std::shared_ptr<IDataSourceHub> DataSources() = 0;
    virtual std::shared_ptr<IDataSourceFactory> DataSourceFactory() = 0;
    // The root folder of a scope.
    virtual std::string GetScopeLocation(StorageScope scope) = 0;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::IStorageService);
