/*
 * Builds the default hub and factory, so a configuration is usable as soon as it is constructed.
 */
#include "framework/periphery/storage/StorageServiceConfig.h"

#include <utility>

#include "framework/periphery/storage/DataSourceFactory.h"
#include "framework/periphery/storage/DataSourceHub.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Storage {

// The Storage:: qualifier is needed because the member function DataSourceFactory hides the class
// of that name here.
StorageServiceConfig::StorageServiceConfig()
    : dataSources_(std::make_shared<DataSourceHub>()),
      dataSourceFactory_(std::make_shared<Storage::DataSourceFactory>()) {}

void StorageServiceConfig::SetDataSourceFactory(std::shared_ptr<IDataSourceFactory> factory) {
    // Checked before the assignment, so a rejected null leaves the current factory in place.
    if (!factory) throw System::ArgumentNullException("value");
    dataSourceFactory_ = std::move(factory);
}

}  // namespace Modules::Atrium::Storage
