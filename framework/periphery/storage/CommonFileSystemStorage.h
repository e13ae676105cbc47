#pragma once

#include <memory>
#include <string>

#include "framework/periphery/storage/IFileSystemStorage.h"
#include "framework/periphery/storage/IHierarchicalFileSystemStorage.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The local file system, with no state of its own. Failures of the file system throw
// IOException naming the path.
//
// Scope roots come from the storage service of the active application host
// (InvalidOperationException when none is active). CreateFile hands out a stream whose close
// syncs the file to disk. MoveFile and CopyFile never replace an existing destination; MoveFile
// is one atomic rename that reaches the disk before it returns (the folders are synced), so a
// crash leaves the file under one of its two names; the folders CreateDirectory makes are synced
// into their parents too. DeleteFile refuses a folder. Main thread.
class CommonFileSystemStorage final : public IFileSystemStorage, public IHierarchicalFileSystemStorage {
public:
    std::string GetRootPath(StorageScope scope) override;
    bool FileExists(const std::string& path) override;
    std::unique_ptr<System::IO::Stream> CreateFile(const std::string& path) override;
    std::unique_ptr<System::IO::Stream> OpenFile(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void CopyFile(const std::string& source, const std::string& destination) override;
    void MoveFile(const std::string& source, const std::string& destination) override;

    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    // IOException when the folder does not exist.
    void DeleteDirectory(const std::string& path) override;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::CommonFileSystemStorage);
