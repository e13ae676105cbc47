#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime/io/FileStream.h"
#include "runtime/io/Stream.h"

namespace Modules::Atrium::Storage {

// A file stream whose close makes the file durable: the buffered bytes are written out and the
// file is synced to disk (fsync) before it is closed, so a file closed without an error survives
// a crash whole. Everything else is the file stream's (IOException on failures). One thread.
class DurableFileStream final : public System::IO::Stream {
public:
    DurableFileStream(std::string path, System::IO::FileMode mode, System::IO::FileAccess access);
    ~DurableFileStream() override;

    const std::string& Name() const noexcept { return file_.Name(); }

    bool CanRead() const override { return !IsDisposed() && file_.CanRead(); }
    bool CanWrite() const override { return !IsDisposed() && file_.CanWrite(); }
    bool CanSeek() const override { return !IsDisposed() && file_.CanSeek(); }

    std::int64_t Length() const override;
    void SetLength(std::int64_t length) override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;
    std::int64_t Seek(std::int64_t offset, System::IO::SeekOrigin origin) override;

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    int ReadByte() override;
    void Write(std::span<const std::uint8_t> buffer) override;
    void WriteByte(std::uint8_t value) override;
    void Flush() override;

protected:
    void OnDispose() override;

private:
    System::IO::FileStream file_;
};

}  // namespace Modules::Atrium::Storage
