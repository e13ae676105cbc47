#pragma once

#include <string>

namespace Modules::Atrium::Storage {

// A file storage with folders. Failures of the file system throw IOException. Main thread.
class IHierarchicalFileSystemStorage {
public:
    virtual ~IHierarchicalFileSystemStorage() = default;

    virtual bool DirectoryExists(const std::string& path) = 0;
    // Creates every missing folder of the path.
    virtual void CreateDirectory(const std::string& path) = 0;
    // Deletes the folder with everything in it.
    virtual void DeleteDirectory(const std::string& path) = 0;
};

}  // namespace Modules::Atrium::Storage
