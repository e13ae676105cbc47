#pragma once

#include <memory>
#include <string>

#include "framework/periphery/storage/IDataSourceFactory.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The default data sources: a file "<identifier>.dat" in the Roaming scope, written through the
// local file system as BSON with the previous version kept; or a key in the engine's preferences
// store holding compact JSON. The default source goes through CreateDefaultFileSystemDataSource,
// so a subclass that replaces that one replaces both. Main thread.
class DataSourceFactory : public IDataSourceFactory {
public:
    std::shared_ptr<IDataSource<>> CreateDefaultDataSource(const DataModelClass& model, std::string identifier) override;
    std::shared_ptr<IDataSource<>> CreateDefaultKeyValueDataSource(const DataModelClass& model, std::string identifier,
                                                                  std::string key) override;
    std::shared_ptr<IDataSource<>> CreateDefaultFileSystemDataSource(const DataModelClass& model,
                                                                    std::string identifier, std::string path,
                                                                    StorageScope scope) override;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::DataSourceFactory);
