/*
 * Builds the single-byte calls, copying and one-time disposal on the virtual Read, Write and
 * OnDispose of the derived stream.
 */
#include "runtime/io/Stream.h"

#include <array>

#include "runtime/Exceptions.h"

namespace System::IO {

int Stream::ReadByte() {
    std::uint8_t byte = 0;
    return Read(std::span<std::uint8_t>(&byte, 1)) == 0 ? -1 : byte;
}

void Stream::WriteByte(std::uint8_t value) { Write(std::span<const std::uint8_t>(&value, 1)); }

void Stream::CopyTo(Stream& destination) {
    std::array<std::uint8_t, 16384> chunk;
    for (;;) {
        const std::size_t count = Read(chunk);
        if (count == 0) return;
        destination.Write(std::span<const std::uint8_t>(chunk.data(), count));
    }
}

void Stream::Dispose() {
    if (disposed_) return;
    // Set before OnDispose runs, so a second call does nothing even if the first one threw.
    disposed_ = true;
    OnDispose();
}

void Stream::ThrowIfDisposed() const {
    if (disposed_) throw ObjectDisposedException({}, "Cannot access a closed Stream.");
}

}  // namespace System::IO
