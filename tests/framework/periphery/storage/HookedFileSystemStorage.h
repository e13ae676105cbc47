#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/storage/CommonFileSystemStorage.h"
#include "framework/periphery/storage/IFileSystemStorage.h"
#include "framework/periphery/storage/IHierarchicalFileSystemStorage.h"

namespace StorageTests {

// The local file system with every step written to a journal and a hook run at it, before it
// happens: "create <file>", "write <file>" (each write to a created file, after the first half
// of the bytes has reached the file, so a hook that ends the process leaves a torn file),
// "close <file>", "open <file>", "delete <file>", "move <from> <to>", and after a move
// "moved <from> <to>". Files are named without their folders. A hook may throw to fail a step.
class HookedFileSystemStorage final : public Modules::Atrium::Storage::IFileSystemStorage,
                                      public Modules::Atrium::Storage::IHierarchicalFileSystemStorage {
public:
    using Hook = std::function<void(const std::string& step)>;

    std::string GetRootPath(Modules::Atrium::Storage::StorageScope scope) override;
    bool FileExists(const std::string& path) override;
    std::unique_ptr<System::IO::Stream> CreateFile(const std::string& path) override;
    std::unique_ptr<System::IO::Stream> OpenFile(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void CopyFile(const std::string& source, const std::string& destination) override;
    void MoveFile(const std::string& source, const std::string& destination) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;

    void Step(const std::string& step);

    std::vector<std::string> journal;
    Hook hook;

private:
    Modules::Atrium::Storage::CommonFileSystemStorage files_;
};

}  // namespace StorageTests
