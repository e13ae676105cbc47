/*
 * Stands between a test and the local file system so that the test can watch, fail or interrupt
 * the steps of a file operation. Creating, opening, deleting and moving go through Step, which
 * journals the step and runs the hook, before the call reaches the wrapped storage. A created file
 * comes back in a stream that reports its writes and its close through the same Step, so the
 * stream must not outlive the storage it refers to. Queries, copies and directory calls pass
 * straight on and leave no journal entry.
 */
#include "tests/framework/periphery/storage/HookedFileSystemStorage.h"

#include <filesystem>
#include <span>
#include <utility>

namespace StorageTests {
namespace {

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// A created file's stream that reports its writes and its close to the storage's hook.
class HookedStream final : public System::IO::Stream {
public:
    HookedStream(std::unique_ptr<System::IO::Stream> file, HookedFileSystemStorage& storage, std::string name)
        : file_(std::move(file)), storage_(storage), name_(std::move(name)) {}
    // The dispose has to run here, while OnDispose and the members of this class still exist. A
    // hook may throw at the close step, and an exception leaving a destructor would end the
    // process, so it is swallowed.
    ~HookedStream() override {
        try {
            Dispose();
        } catch (...) {
        }
    }

    bool CanRead() const override { return !IsDisposed() && file_->CanRead(); }
    bool CanWrite() const override { return !IsDisposed() && file_->CanWrite(); }
    bool CanSeek() const override { return !IsDisposed() && file_->CanSeek(); }
    std::int64_t Length() const override { return file_->Length(); }
    void SetLength(std::int64_t length) override { file_->SetLength(length); }
    std::int64_t Position() const override { return file_->Position(); }
    void SetPosition(std::int64_t position) override { file_->SetPosition(position); }
    std::int64_t Seek(std::int64_t offset, System::IO::SeekOrigin origin) override { return file_->Seek(offset, origin); }
    std::size_t Read(std::span<std::uint8_t> buffer) override { return file_->Read(buffer); }
    void Write(std::span<const std::uint8_t> buffer) override {
        // Rounds down: 5 bytes go out as 2 and then 3, and a single byte is written wholly after
        // the step.
        const std::size_t half = buffer.size() / 2;
        file_->Write(buffer.first(half));
        // Without the flush the first half could still sit in a buffer when the hook runs. If the
        // hook throws, the second half is never written.
        file_->Flush();
        storage_.Step("write " + name_);
        file_->Write(buffer.subspan(half));
    }
    void Flush() override { file_->Flush(); }

protected:
    void OnDispose() override {
        storage_.Step("close " + name_);
        file_->Dispose();
    }

private:
    std::unique_ptr<System::IO::Stream> file_;
    HookedFileSystemStorage& storage_;
    std::string name_;
};

}  // namespace

void HookedFileSystemStorage::Step(const std::string& step) {
    // Journaled before the hook runs, so a step that the hook fails by throwing is still on
    // record.
    journal.push_back(step);
    // An empty hook is skipped, since calling an empty std::function throws.
    if (hook) hook(step);
}

std::string HookedFileSystemStorage::GetRootPath(Modules::Atrium::Storage::StorageScope scope) {
    return files_.GetRootPath(scope);
}

bool HookedFileSystemStorage::FileExists(const std::string& path) { return files_.FileExists(path); }

std::unique_ptr<System::IO::Stream> HookedFileSystemStorage::CreateFile(const std::string& path) {
    Step("create " + NameOf(path));
    return std::make_unique<HookedStream>(files_.CreateFile(path), *this, NameOf(path));
}

std::unique_ptr<System::IO::Stream> HookedFileSystemStorage::OpenFile(const std::string& path) {
    Step("open " + NameOf(path));
    // The opened stream is returned unwrapped, so its reads and its close are not journaled.
    return files_.OpenFile(path);
}

void HookedFileSystemStorage::DeleteFile(const std::string& path) {
    Step("delete " + NameOf(path));
    files_.DeleteFile(path);
}

void HookedFileSystemStorage::CopyFile(const std::string& source, const std::string& destination) {
    files_.CopyFile(source, destination);
}

void HookedFileSystemStorage::MoveFile(const std::string& source, const std::string& destination) {
    const std::string names = NameOf(source) + " " + NameOf(destination);
    Step("move " + names);
    files_.MoveFile(source, destination);
    // Reached only when the move succeeded; a hook that throws here finds the file already at its
    // destination.
    Step("moved " + names);
}

bool HookedFileSystemStorage::DirectoryExists(const std::string& path) { return files_.DirectoryExists(path); }

void HookedFileSystemStorage::CreateDirectory(const std::string& path) { files_.CreateDirectory(path); }

void HookedFileSystemStorage::DeleteDirectory(const std::string& path) { files_.DeleteDirectory(path); }

}  // namespace StorageTests
