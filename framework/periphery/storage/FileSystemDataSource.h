#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/periphery/serialization/ISerializer.h"
#include "framework/periphery/storage/DataSource.h"
#include "framework/periphery/storage/DataSourceBackupMode.h"
#include "framework/periphery/storage/DataSourceFileKind.h"
#include "framework/periphery/storage/DataSourceFiles.h"
#include "framework/periphery/storage/IFileSystemStorage.h"
#include "framework/periphery/storage/StorageScope.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// A data source that keeps its model in a file, by default with the previous version beside it:
// the files, their names, the save rotation and the handling of unreadable files are those of
// DataSourceFiles. Load and save never throw for storage or serializer failures (logged, then
// nothing or false); the moves of a save, type checks and construction do. Main thread.
template <class T>
class FileSystemDataSource : public DataSource<T> {
public:
    // ArgumentNullException naming "path" (blank), "storage" or "serializer". An absolute path
    // makes the scope Undefined; with scope Undefined the path is used as it is.
    FileSystemDataSource(std::string identifier, std::string path, std::shared_ptr<IFileSystemStorage> storage,
                         std::shared_ptr<Serialization::ISerializer> serializer, StorageScope scope,
                         DataSourceBackupMode backupMode)
        : DataSource<T>(std::move(identifier)),
          files_(std::move(path), std::move(storage), std::move(serializer), scope, backupMode, System::TypeOf<T>()) {
        System::TypeOf<FileSystemDataSource>();  // makes the registered name known to GetType
    }
    FileSystemDataSource(std::string path, std::shared_ptr<IFileSystemStorage> storage,
                         std::shared_ptr<Serialization::ISerializer> serializer, StorageScope scope,
                         DataSourceBackupMode backupMode)
        : FileSystemDataSource(std::string(), std::move(path), std::move(storage), std::move(serializer), scope,
                               backupMode) {}

    const std::string& Path() const noexcept { return files_.Path(); }
    StorageScope Scope() const noexcept { return files_.Scope(); }
    DataSourceBackupMode BackupMode() const noexcept { return files_.BackupMode(); }
    const std::shared_ptr<Serialization::ISerializer>& Serializer() const noexcept { return files_.Serializer(); }
    const std::shared_ptr<IFileSystemStorage>& Storage() const noexcept { return files_.Storage(); }

    std::string GetAbsolutePath(DataSourceFileKind kind) { return files_.GetAbsolutePath(kind); }
    bool IsExists() override { return files_.IsExists(); }
    bool Exists(DataSourceFileKind kind) { return files_.Exists(kind); }
    void Delete(DataSourceFileKind kind) { files_.Delete(kind); }
    void Delete() override { files_.DeleteAll(); }

    // The model in the file of that kind, checked and with its OnAfterLoad run, but not kept and
    // not pointing back at this source; null when there is none.
    std::shared_ptr<T> Peek(DataSourceFileKind kind) {
        return DataSource<T>::Peeked(files_.Peek(kind));
    }

protected:
    std::shared_ptr<System::Object> LoadDataModel() override { return files_.Load(); }
    bool SaveDataModel(const std::shared_ptr<T>& model) override { return files_.Save(System::Erase(model)); }

private:
    DataSourceFiles files_;
};

}  // namespace Modules::Atrium::Storage

template <class T>
struct System::TypeDescription<Modules::Atrium::Storage::FileSystemDataSource<T>> {
    static constexpr std::string_view name = "Modules.Atrium.Storage.FileSystemDataSource`1";
    using GenericArguments = System::TypeList<T>;
    static void Describe(System::TypeBuilder<Modules::Atrium::Storage::FileSystemDataSource<T>>& b) {
        b.template Implements<Modules::Atrium::Storage::IDataSource<>>();
    }
};
