#pragma once

#include <memory>
#include <string>

#include "framework/periphery/storage/IDataSource.h"
#include "framework/periphery/storage/StorageScope.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

class DataModelClass;

// Makes the default data sources of a model class, which `model` describes (the typed calls are
// in DataSourceFactoryExtensions.h). An empty identifier becomes the class's name without
// namespace. A source made for `model` holds models of that class. Main thread.
class IDataSourceFactory {
public:
    virtual ~IDataSourceFactory() = default;

    virtual std::shared_ptr<IDataSource<>> CreateDefaultDataSource(const DataModelClass& model, std::string identifier) = 0;
    virtual std::shared_ptr<IDataSource<>> CreateDefaultKeyValueDataSource(const DataModelClass& model,
                                                                          std::string identifier, std::string key) = 0;
    virtual std::shared_ptr<IDataSource<>> CreateDefaultFileSystemDataSource(const DataModelClass& model,
                                                                            std::string identifier, std::string path,
                                                                            StorageScope scope) = 0;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::IDataSourceFactory);
