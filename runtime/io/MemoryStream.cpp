/*
 * Keeps the stream's content in one vector whose size is the stream's length, with position_ as
 * the index of the next byte. Reads stop at the end of the vector, while writes overwrite in place
 * and grow it through MakeRoom. position_ may stand beyond the end, so reads check for that before
 * using it as an index.
 */
#include "runtime/io/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "runtime/Exceptions.h"

namespace System::IO {
namespace {

// Memory streams hold at most what a vector can index comfortably.
constexpr std::int64_t kMaxLength = std::numeric_limits<std::int32_t>::max();

// Both ends are allowed: 0 and kMaxLength pass.
void RequireInRange(std::int64_t value, const char* name) {
    if (value < 0 || value > kMaxLength) throw ArgumentOutOfRangeException(name);
}

}  // namespace

MemoryStream::MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

MemoryStream::MemoryStream(std::string_view bytes) : bytes_(bytes.begin(), bytes.end()) {}

std::int64_t MemoryStream::Length() const {
    ThrowIfDisposed();
    return static_cast<std::int64_t>(bytes_.size());
}

void MemoryStream::SetLength(std::int64_t length) {
    ThrowIfDisposed();
    RequireInRange(length, "length");
    // Growing appends zeros; shrinking drops the tail, and the position is then pulled back to the
    // new end if it lay beyond.
    bytes_.resize(static_cast<std::size_t>(length));
    position_ = std::min(position_, length);
}

std::int64_t MemoryStream::Position() const {
    ThrowIfDisposed();
    return position_;
}

void MemoryStream::SetPosition(std::int64_t position) {
    ThrowIfDisposed();
    RequireInRange(position, "value");
    position_ = position;
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
    ThrowIfDisposed();
    std::int64_t base = 0;
    switch (origin) {
        case SeekOrigin::Begin: base = 0; break;
        case SeekOrigin::Current: base = position_; break;
        case SeekOrigin::End: base = static_cast<std::int64_t>(bytes_.size()); break;
        default: throw ArgumentException("Invalid seek origin.", "origin");
    }
    // Compares without forming base + offset, which could overflow for extreme offsets. With base
    // 10, offset -10 lands on 0 and -11 is refused.
    if (offset < -base || offset > kMaxLength - base)
        throw IOException("An attempt was made to move the position before the beginning of the stream.");
    position_ = base + offset;
    return position_;
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
    ThrowIfDisposed();
    const auto size = static_cast<std::int64_t>(bytes_.size());
    // A position beyond the end must leave here, because the negative difference below would turn
    // into a huge unsigned count.
    if (position_ >= size || buffer.empty()) return 0;
    const std::size_t count = std::min(buffer.size(), static_cast<std::size_t>(size - position_));
    std::memcpy(buffer.data(), bytes_.data() + position_, count);
    position_ += static_cast<std::int64_t>(count);
    return count;
}

int MemoryStream::ReadByte() {
    ThrowIfDisposed();
    if (position_ >= static_cast<std::int64_t>(bytes_.size())) return -1;
    return bytes_[static_cast<std::size_t>(position_++)];
}

void MemoryStream::MakeRoom(std::size_t end) {
    if (end > static_cast<std::size_t>(kMaxLength)) throw IOException("Stream was too long.");
    // With 4 bytes held and position 10, writing 2 bytes gives end = 12 and bytes 4 to 9 become
    // zero. A write that ends earlier leaves the size alone.
    if (end > bytes_.size()) bytes_.resize(end);
}

void MemoryStream::Write(std::span<const std::uint8_t> buffer) {
    ThrowIfDisposed();
    if (buffer.empty()) return;
    const std::size_t start = static_cast<std::size_t>(position_);
    // Comes before data() is taken, since growing may move the storage; if it throws, the position
    // is unchanged.
    MakeRoom(start + buffer.size());
    std::memcpy(bytes_.data() + start, buffer.data(), buffer.size());
    position_ += static_cast<std::int64_t>(buffer.size());
}

void MemoryStream::WriteByte(std::uint8_t value) {
    ThrowIfDisposed();
    const std::size_t start = static_cast<std::size_t>(position_);
    MakeRoom(start + 1);
    bytes_[start] = value;
    ++position_;
}

void MemoryStream::Flush() { ThrowIfDisposed(); }

}  // namespace System::IO
