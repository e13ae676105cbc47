#pragma once

#include <memory>
#include <string>

#include "framework/periphery/storage/StorageScope.h"
#include "runtime/io/Stream.h"

namespace Modules::Atrium::Storage {

// The files a file data source writes through. Paths are absolute or relative to the process's
// working folder; failures of the file system throw IOException. Main thread.
class IFileSystemStorage {
public:
    virtual ~IFileSystemStorage() = default;

    // The root folder of a scope.
    virtual std::string GetRootPath(StorageScope scope) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Creates the file, or truncates an existing one, open for reading and writing.
    virtual std::unique_ptr<System::IO::Stream> CreateFile(const std::string& path) = 0;
    // Opens an existing file for reading.
    virtual std::unique_ptr<System::IO::Stream> OpenFile(const std::string& path) = 0;
    // A missing file is no error.
    virtual void DeleteFile(const std::string& path) = 0;
    // Both fail when the destination exists, and then leave both files as they were.
    virtual void CopyFile(const std::string& source, const std::string& destination) = 0;
    virtual void MoveFile(const std::string& source, const std::string& destination) = 0;
};

}  // namespace Modules::Atrium::Storage
