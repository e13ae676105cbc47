/*
 * Forwards a model's Save and Close to its data source, holding the locked back-reference in a
 * local so the source outlives the call.
 */
#include "framework/periphery/storage/DataModel.h"

#include "framework/periphery/storage/IDataSource.h"

namespace Modules::Atrium::Storage {

DataModel::~DataModel() = default;

bool DataModel::Save() {
    const std::shared_ptr<IDataSource<>> source = DataSource();
    return source && source->Save();
}

void DataModel::Close() {
    if (const std::shared_ptr<IDataSource<>> source = DataSource()) source->Close(true);
}

}  // namespace Modules::Atrium::Storage

CREAMLINE_TYPE(Modules::Atrium::Storage::DataModel, "Modules.Atrium.Storage.DataModel") { b.Abstract(); }
