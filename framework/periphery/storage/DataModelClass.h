/*
 * Carries a compile-time model class through virtual factory methods, which cannot be templates.
 * Of<T>() hands out a DataModelClassOf<T> as a plain DataModelClass; a factory calls it without
 * knowing T, and the override builds the source for T and returns it as the untyped IDataSource<>.
 * The templates in DataSourceFactoryExtensions start this path and convert the result back to
 * IDataSource<T>.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/periphery/serialization/ISerializer.h"
#include "framework/periphery/storage/DataSourceBackupMode.h"
#include "framework/periphery/storage/FileSystemDataSource.h"
#include "framework/periphery/storage/IDataSource.h"
#include "framework/periphery/storage/IFileSystemStorage.h"
#include "framework/periphery/storage/IKeyValueStorage.h"
#include "framework/periphery/storage/KeyValueDataSource.h"
#include "framework/periphery/storage/StorageScope.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// A model class as a data-source factory sees it: its type, and how to make each kind of source
// for it, so a factory's virtual calls can make sources of any model class. Of<T>() answers the
// one description of T.
class DataModelClass {
public:
    // Only declared here, because the body needs DataModelClassOf, which derives from this class
    // and so has to be defined first.
    template <class T>
    static const DataModelClass& Of();

    virtual ~DataModelClass() = default;

    virtual const System::Type& ModelType() const = 0;
    // A FileSystemDataSource<T>.
    virtual std::shared_ptr<IDataSource<>> NewFileSystemDataSource(
        std::string identifier, std::string path, std::shared_ptr<IFileSystemStorage> storage,
        std::shared_ptr<Serialization::ISerializer> serializer, StorageScope scope,
        DataSourceBackupMode backupMode) const = 0;
    // A KeyValueDataSource<T>.
    virtual std::shared_ptr<IDataSource<>> NewKeyValueDataSource(
        std::string identifier, std::string key, std::shared_ptr<IKeyValueStorage> storage,
        std::shared_ptr<Serialization::ISerializer> serializer) const = 0;
};

namespace Detail {

// Holds no data, so a single const object can serve every caller asking for T.
template <class T>
class DataModelClassOf final : public DataModelClass {
public:
    const System::Type& ModelType() const override { return System::TypeOf<T>(); }
    std::shared_ptr<IDataSource<>> NewFileSystemDataSource(std::string identifier, std::string path,
                                                          std::shared_ptr<IFileSystemStorage> storage,
                                                          std::shared_ptr<Serialization::ISerializer> serializer,
                                                          StorageScope scope,
                                                          DataSourceBackupMode backupMode) const override {
        // The source must be owned by a shared_ptr from the start: DataSource::Load gives the
        // model weak_from_this(), which would be empty for an object made any other way, and the
        // model's Save would then find no source.
        return std::make_shared<FileSystemDataSource<T>>(std::move(identifier), std::move(path), std::move(storage),
                                                         std::move(serializer), scope, backupMode);
    }
    std::shared_ptr<IDataSource<>> NewKeyValueDataSource(
        std::string identifier, std::string key, std::shared_ptr<IKeyValueStorage> storage,
        std::shared_ptr<Serialization::ISerializer> serializer) const override {
        return std::make_shared<KeyValueDataSource<T>>(std::move(identifier), std::move(key), std::move(storage),
                                                       std::move(serializer));
    }
};

}  // namespace Detail

template <class T>
const DataModelClass& DataModelClass::Of() {
    // One object per T, built on the first call; callers may keep the reference because the static
    // lives until the program ends.
    static const Detail::DataModelClassOf<T> description;
    return description;
}

}  // namespace Modules::Atrium::Storage
