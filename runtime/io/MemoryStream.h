#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/io/Stream.h"

namespace System::IO {

// A stream over a growing byte buffer in memory: reads, writes and seeks. Seeking past the end is
// allowed; a write there fills the gap with zeros.
class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    // Starts with these bytes, positioned at 0.
    explicit MemoryStream(std::vector<std::uint8_t> bytes);
    explicit MemoryStream(std::string_view bytes);

    bool CanRead() const override { return !IsDisposed(); }
    bool CanWrite() const override { return !IsDisposed(); }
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

    // A copy of every byte, whatever the position; also after disposal.
    std::vector<std::uint8_t> ToArray() const { return bytes_; }

private:
    void MakeRoom(std::size_t end);

    std::vector<std::uint8_t> bytes_;
    std::int64_t position_ = 0;
};

}  // namespace System::IO
