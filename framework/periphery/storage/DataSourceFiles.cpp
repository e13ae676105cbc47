/*
 * Turns one configured path into the actual, backup and temporary file names and moves a single
 * model between those files and memory. File operations check the backup mode and resolve paths
 * through GetAbsolutePath before they touch the storage. WriteFile and ReadFile do the transfer
 * and turn exceptions into a result, while Load and Save decide which file comes next. Save
 * finishes the temporary file before it renames anything, and Load tries the backup only after the
 * actual file gave no model.
 */
#include "framework/periphery/storage/DataSourceFiles.h"

#include <exception>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/periphery/serialization/SerializerStreams.h"
#include "framework/periphery/storage/StorageDetail.h"
#include "framework/periphery/storage/IHierarchicalFileSystemStorage.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Storage {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// modelType is kept as a reference, so the type object must outlive this one.
DataSourceFiles::DataSourceFiles(std::string path, std::shared_ptr<IFileSystemStorage> storage,
                                 std::shared_ptr<Serialization::ISerializer> serializer, StorageScope scope,
                                 DataSourceBackupMode backupMode, const System::Type& modelType)
    : path_(std::move(path)),
      storage_(std::move(storage)),
      serializer_(std::move(serializer)),
      scope_(scope),
      backupMode_(backupMode),
      modelType_(modelType) {
    if (Detail::IsBlank(path_)) throw System::ArgumentNullException("path");
    if (!storage_) throw System::ArgumentNullException("storage");
    if (!serializer_) throw System::ArgumentNullException("serializer");
    // Joining a root with an absolute path yields just the absolute path, so no scope applies and
    // ActualPath never asks the storage for a root.
    if (fs::path(path_).is_absolute()) scope_ = StorageScope::Undefined;
}

// Other methods test for just one of the two modes, so this check keeps a third value from being
// taken for the other.
void DataSourceFiles::RequireKnownBackupMode() const {
    if (backupMode_ != DataSourceBackupMode::Disabled && backupMode_ != DataSourceBackupMode::KeepPreviousCopy)
        throw System::NotSupportedException(
            fmt::format("Backup mode '{0}' is not supported.", Detail::EnumText(backupMode_)));
}

// The first call fills absolutePath_ and later calls return the same string, so a root that
// changes afterwards is not picked up.
const std::string& DataSourceFiles::ActualPath() {
    if (!absolutePath_) {
        if (scope_ == StorageScope::Undefined)
            absolutePath_ = path_;
        else
            absolutePath_ = (fs::path(storage_->GetRootPath(scope_)) / path_).string();
    }
    return *absolutePath_;
}

// For "/data/save.dat" and "bak", the stem "save" and the extension ".dat" give
// "/data/save_bak.dat"; without an extension, "save" gives "save_bak".
std::string DataSourceFiles::SiblingPath(const char* word) {
    const fs::path actual(ActualPath());
    const fs::path name = fmt::format("{0}_{1}{2}", actual.stem().string(), word, actual.extension().string());
    return (actual.parent_path() / name).string();
}

std::string DataSourceFiles::GetAbsolutePath(DataSourceFileKind kind) {
    RequireKnownBackupMode();
    if (backupMode_ == DataSourceBackupMode::Disabled) return ActualPath();
    switch (kind) {
        case DataSourceFileKind::Actual: return ActualPath();
        case DataSourceFileKind::Backup: return SiblingPath("bak");
        case DataSourceFileKind::Temp: return SiblingPath("tmp");
    }
    throw System::NotSupportedException(fmt::format("File kind '{0}' is not supported.", Detail::EnumText(kind)));
}

bool DataSourceFiles::IsExists() {
    RequireKnownBackupMode();
    if (Exists(DataSourceFileKind::Actual)) return true;
    return backupMode_ == DataSourceBackupMode::KeepPreviousCopy && Exists(DataSourceFileKind::Backup);
}

bool DataSourceFiles::Exists(DataSourceFileKind kind) { return storage_->FileExists(GetAbsolutePath(kind)); }

// With Disabled each kind resolves to the actual path, so Delete(Backup) removes the actual file.
void DataSourceFiles::Delete(DataSourceFileKind kind) { storage_->DeleteFile(GetAbsolutePath(kind)); }

void DataSourceFiles::DeleteAll() {
    RequireKnownBackupMode();
    if (backupMode_ == DataSourceBackupMode::Disabled) {
        Delete(DataSourceFileKind::Actual);
        return;
    }
    Delete(DataSourceFileKind::Temp);
    Delete(DataSourceFileKind::Actual);
    Delete(DataSourceFileKind::Backup);
}

std::shared_ptr<System::Object> DataSourceFiles::Load() {
    RequireKnownBackupMode();
    // ReadFile resets this on entry, so an Undecodable from the actual file cannot carry over to
    // the backup.
    ReadResult result = ReadResult::Nothing;
    const std::string actual = GetAbsolutePath(DataSourceFileKind::Actual);
    std::shared_ptr<System::Object> model = ReadFile(actual, result);
    // Only undecodable content is moved; after an I/O failure the file stays in place and may be
    // readable next time.
    if (result == ReadResult::Undecodable) KeepAside(actual);
    if (model || backupMode_ == DataSourceBackupMode::Disabled) return model;
    const std::string backup = GetAbsolutePath(DataSourceFileKind::Backup);
    model = ReadFile(backup, result);
    if (result == ReadResult::Undecodable) KeepAside(backup);
    return model;
}

std::shared_ptr<System::Object> DataSourceFiles::Peek(DataSourceFileKind kind) {
    ReadResult result = ReadResult::Nothing;
    return ReadFile(GetAbsolutePath(kind), result);
}

// With version 2 in the actual file and version 1 in the backup, saving version 3 writes it to the
// temporary file, deletes 1, renames 2 to the backup and 3 to the actual name. A stop between the
// two renames leaves no actual file, and Load then finds version 2 in the backup.
bool DataSourceFiles::Save(const System::Type::Erased& model) {
    RequireKnownBackupMode();
    if (backupMode_ == DataSourceBackupMode::Disabled) return WriteFile(GetAbsolutePath(DataSourceFileKind::Actual), model);
    const std::string temp = GetAbsolutePath(DataSourceFileKind::Temp);
    if (!WriteFile(temp, model)) return false;
    const std::string actual = GetAbsolutePath(DataSourceFileKind::Actual);
    // On a first save, or after KeepAside took the actual file away, there is nothing to rotate
    // and an existing backup is kept.
    if (storage_->FileExists(actual)) {
        const std::string backup = GetAbsolutePath(DataSourceFileKind::Backup);
        storage_->DeleteFile(backup);
        storage_->MoveFile(actual, backup);
    }
    storage_->MoveFile(temp, actual);
    return true;
}

bool DataSourceFiles::WriteFile(const std::string& path, const System::Type::Erased& model) {
    const auto forms = Detail::UsableForms(*serializer_, "Unsupported serializer type: ");
    if (!forms) return false;
    try {
        if (auto* folders = dynamic_cast<IHierarchicalFileSystemStorage*>(storage_.get())) {
            const std::string folder = fs::path(path).parent_path().string();
            if (!folder.empty() && !folders->DirectoryExists(folder)) folders->CreateDirectory(folder);
        }
        const std::unique_ptr<System::IO::Stream> stream = storage_->CreateFile(path);
        if (forms->stream) {
            forms->stream->Serialize(*stream, model, modelType_);
        } else {
            const std::string text = forms->text->Serialize(model, modelType_);
            stream->Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        }
        // Closing inside the try makes a failed close count as a failed write, so Save does not
        // rename such a file.
        stream->Dispose();
        return true;
    } catch (const System::IOException&) {
        Detail::LogFailure("Failed to save file '" + path + "'. See below for details.");
    } catch (...) {
        Detail::LogFailure("Failed to serialize object to file '" + path + "'. See below for details.");
    }
    return false;
}

std::shared_ptr<System::Object> DataSourceFiles::ReadFile(const std::string& path, ReadResult& result) {
    result = ReadResult::Nothing;
    if (!storage_->FileExists(path)) return nullptr;
    const auto forms = Detail::UsableForms(*serializer_, "Unsupported serializer type: ");
    if (!forms) return nullptr;
    try {
        const std::unique_ptr<System::IO::Stream> stream = storage_->OpenFile(path);
        System::Type::Erased value;
        if (forms->stream) {
            value = forms->stream->Deserialize(*stream, modelType_);
        } else {
            const std::vector<std::uint8_t> bytes = Serialization::Detail::ReadAll(*stream);
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            // WriteFile puts no mark in front of text, but a file that has one is accepted; its
            // three bytes are dropped before parsing.
            if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
            value = forms->text->Deserialize(text, modelType_);
        }
        stream->Dispose();
        // A decoded null leaves the result at Nothing, so Load goes on to the backup without
        // moving this file.
        if (!value) return nullptr;
        result = ReadResult::Model;
        return modelType_.Box(value);
    } catch (const System::IOException&) {
        result = ReadResult::Failed;
        Detail::LogFailure("Failed to load file '" + path + "'. See below for details.");
    } catch (...) {
        result = ReadResult::Undecodable;
        Detail::LogFailure("Failed to deserialize object from file '" + path + "'. See below for details.");
    }
    return nullptr;
}

// A failure here is logged and swallowed, so Load can still go on to the backup.
void DataSourceFiles::KeepAside(const std::string& path) {
    const std::string aside = path + ".corrupt";
    try {
        storage_->DeleteFile(aside);
        storage_->MoveFile(path, aside);
        Engine::Debug::LogError("The file '" + path + "' cannot be read; it is kept aside as '" + aside + "'.");
    } catch (...) {
        Detail::LogFailure("Failed to keep the unreadable file '" + path + "' aside as '" + aside + "'. See below for details.");
    }
}

}  // namespace Modules::Atrium::Storage
