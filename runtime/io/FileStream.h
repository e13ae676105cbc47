#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/io/Stream.h"

namespace System::IO {

enum class FileMode {
    CreateNew,     // a new file; IOException when it exists
    Create,        // a new file, or an existing one truncated
    Open,          // an existing file; IOException when it is missing
    OpenOrCreate,  // an existing file, or a new one
    Truncate,      // an existing file, truncated
};

enum class FileAccess { Read = 1, Write = 2, ReadWrite = 3 };

// A stream over a file, with a buffer of 4096 bytes between it and the file (a read fills it, a
// write collects in it; a seek, a read after writes, Flush and Dispose write it out). Failures of
// the file system (a missing file, no permission, a full disk) throw IOException naming the path.
// Dispose writes the buffer and closes the file; a stream dropped undisposed does the same and
// ignores a failure.
class FileStream final : public Stream {
public:
    FileStream(std::string path, FileMode mode, FileAccess access);
    ~FileStream() override;

    const std::string& Name() const noexcept { return path_; }

    bool CanRead() const override { return !IsDisposed() && canRead_; }
    bool CanWrite() const override { return !IsDisposed() && canWrite_; }
    bool CanSeek() const override { return !IsDisposed(); }

    std::int64_t Length() const override;
    void SetLength(std::int64_t length) override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    int ReadByte() override;
    void Write(std::span<const std::uint8_t> buffer) override;
    void WriteByte(std::uint8_t value) override;
    void Flush() override;
    // With flushToDisk the file's data also reach the disk (fsync) before this returns.
    void Flush(bool flushToDisk);

protected:
    void OnDispose() override;

private:
    enum class Buffered { None, Reading, Writing };

    void RequireReadable() const;
    void RequireWritable() const;
    // The system calls, whole (a short write goes on, an interrupted call is made again).
    void WriteAt(const std::uint8_t* bytes, std::size_t count, std::int64_t offset);
    std::size_t ReadAt(std::uint8_t* bytes, std::size_t count, std::int64_t offset);
    void WriteOut();
    void Fill();
    [[noreturn]] void Fail(const char* what) const;

    std::string path_;
    int fd_ = -1;
    bool canRead_ = false;
    bool canWrite_ = false;
    std::int64_t position_ = 0;
    std::vector<std::uint8_t> buffer_;
    Buffered buffered_ = Buffered::None;
    std::int64_t bufferStart_ = 0;  // file offset of buffer_[0]
    std::size_t bufferLength_ = 0;  // bytes read into it, or bytes waiting to be written
};

}  // namespace System::IO
