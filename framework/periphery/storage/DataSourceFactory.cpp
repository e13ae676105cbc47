/*
 * Picks the storage, serializer and backup mode of the default data sources, then leaves the
 * making to the DataModelClass, which knows the concrete model type. Each call creates its own
 * storage and serializer objects, so the sources made here share neither.
 */
#include "framework/periphery/storage/DataSourceFactory.h"

#include <utility>

#include "framework/periphery/serialization/StandardBsonSerializer.h"
#include "framework/periphery/serialization/StandardJsonSerializer.h"
#include "framework/periphery/storage/CommonFileSystemStorage.h"
#include "framework/periphery/storage/DataModelClass.h"
#include "framework/periphery/storage/DataSourceUtilities.h"
#include "framework/periphery/storage/EnginePrefsStorage.h"

namespace Modules::Atrium::Storage {
namespace {

// An empty identifier falls back to the type's name: for a model class called Settings, "" gives
// "Settings" while "user" stays "user".
std::string IdentifierOr(std::string identifier, const DataModelClass& model) {
    return identifier.empty() ? model.ModelType().Name() : std::move(identifier);
}

}  // namespace

std::shared_ptr<IDataSource<>> DataSourceFactory::CreateDefaultDataSource(const DataModelClass& model,
                                                                         std::string identifier) {
    // Has to come before the path is derived, or an empty identifier would yield a path without
    // the model's name.
    identifier = IdentifierOr(std::move(identifier), model);
    // Computed in its own statement because the identifier is moved in the next call, where the
    // order of evaluating arguments is not fixed.
    std::string path = DataSourceUtilities::GetPathFromIdentifier(identifier);
    return CreateDefaultFileSystemDataSource(model, std::move(identifier), std::move(path), StorageScope::Roaming);
}

std::shared_ptr<IDataSource<>> DataSourceFactory::CreateDefaultKeyValueDataSource(const DataModelClass& model,
                                                                                 std::string identifier,
                                                                                 std::string key) {
    // Only the identifier has a fallback; the key is passed on as given, even when empty.
    return model.NewKeyValueDataSource(IdentifierOr(std::move(identifier), model), std::move(key),
                                       std::make_shared<EnginePrefsStorage>(),
                                       std::make_shared<Serialization::StandardJsonSerializer>());
}

std::shared_ptr<IDataSource<>> DataSourceFactory::CreateDefaultFileSystemDataSource(const DataModelClass& model,
                                                                                   std::string identifier,
                                                                                   std::string path,
                                                                                   StorageScope scope) {
    // An identifier coming from CreateDefaultDataSource is already filled in and passes unchanged;
    // the fallback serves direct callers. The path is not derived from the identifier here.
    return model.NewFileSystemDataSource(IdentifierOr(std::move(identifier), model), std::move(path),
                                         std::make_shared<CommonFileSystemStorage>(),
                                         std::make_shared<Serialization::StandardBsonSerializer>(), scope,
                                         DataSourceBackupMode::KeepPreviousCopy);
}

}  // namespace Modules::Atrium::Storage

CREAMLINE_TYPE(Modules::Atrium::Storage::DataSourceFactory, "Modules.Atrium.Storage.DataSourceFactory") {
    b.Implements<Modules::Atrium::Storage::IDataSourceFactory>().Constructor<>();
}
