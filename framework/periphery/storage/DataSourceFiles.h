#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/periphery/serialization/ISerializer.h"
#include "framework/periphery/storage/DataSourceBackupMode.h"
#include "framework/periphery/storage/DataSourceFileKind.h"
#include "framework/periphery/storage/IFileSystemStorage.h"
#include "framework/periphery/storage/StorageScope.h"
#include "runtime/Object.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The files of one file data source and how its model travels to and from them; the model is an
// erased value of `modelType`. FileSystemDataSource<T> is the typed face of it. Main thread.
//
// Files: the actual file at the path (absolute, else under the scope's root, resolved once); with
// KeepPreviousCopy also "<folder>/<name>_bak<ext>" (the version before) and "<folder>/<name>_tmp<ext>"
// (written during a save). Each holds exactly one serialized model: the serializer's stream form
// when it has one, else its text form as UTF-8 without a byte-order mark.
//
// A save writes the temporary file (synced to disk by a durable storage), then moves the actual
// file to the backup name (an older backup deleted first) and the temporary file to the actual
// name, so a crash at any point leaves the new version or the one before it whole. Writing
// failures are logged and answered false with the actual and backup files untouched; failures
// of the two moves throw.
//
// A load reads the actual file, else the backup. A missing file gives nothing; one that cannot
// be read gives nothing with its failure logged, and one that cannot be decoded is also moved
// aside to "<file>.corrupt" (an older copy there replaced), so the next save cannot rotate it over
// a good backup. Peek reads one file and moves nothing.
//
// A backup mode outside the enumeration makes IsExists, loading, saving and DeleteAll throw
// NotSupportedException "Backup mode '{0}' is not supported.".
class DataSourceFiles {
public:
    // ArgumentNullException naming "path" (blank), "storage" or "serializer". An absolute path
    // makes the scope Undefined.
    DataSourceFiles(std::string path, std::shared_ptr<IFileSystemStorage> storage,
                    std::shared_ptr<Serialization::ISerializer> serializer, StorageScope scope,
                    DataSourceBackupMode backupMode, const System::Type& modelType);

    const std::string& Path() const noexcept { return path_; }
    StorageScope Scope() const noexcept { return scope_; }
    DataSourceBackupMode BackupMode() const noexcept { return backupMode_; }
    const std::shared_ptr<Serialization::ISerializer>& Serializer() const noexcept { return serializer_; }
    const std::shared_ptr<IFileSystemStorage>& Storage() const noexcept { return storage_; }

    // With Disabled every kind is the actual file; with KeepPreviousCopy a kind outside the
    // enumeration throws NotSupportedException "File kind '{0}' is not supported.".
    std::string GetAbsolutePath(DataSourceFileKind kind);
    // The actual file exists, or (KeepPreviousCopy) the backup does.
    bool IsExists();
    bool Exists(DataSourceFileKind kind);
    void Delete(DataSourceFileKind kind);
    // The temporary, the actual and the backup file, in that order (only the actual one when
    // Disabled).
    void DeleteAll();

    std::shared_ptr<System::Object> Load();
    std::shared_ptr<System::Object> Peek(DataSourceFileKind kind);
    bool Save(const System::Type::Erased& model);

private:
    enum class ReadResult { Nothing, Model, Failed, Undecodable };

    void RequireKnownBackupMode() const;
    const std::string& ActualPath();
    std::string SiblingPath(const char* word);
    // Step W: one model into one file.
    bool WriteFile(const std::string& path, const System::Type::Erased& model);
    // Step R: one model from one file.
    std::shared_ptr<System::Object> ReadFile(const std::string& path, ReadResult& result);
    void KeepAside(const std::string& path);

    std::string path_;
    std::shared_ptr<IFileSystemStorage> storage_;
    std::shared_ptr<Serialization::ISerializer> serializer_;
    StorageScope scope_;
    DataSourceBackupMode backupMode_;
    const System::Type& modelType_;
    std::optional<std::string> absolutePath_;
};

}  // namespace Modules::Atrium::Storage
