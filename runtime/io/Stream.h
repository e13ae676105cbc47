#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/IDisposable.h"

namespace System::IO {

enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

// A sequence of bytes read, written and (when the kind allows) positioned: the base of memory
// and file streams and of the streams layered over them. Positions and lengths are in bytes.
//
// Whether a stream can read, write or seek is its own fact (CanRead, CanWrite, CanSeek); an
// operation it cannot do throws NotSupportedException, a negative position or length
// ArgumentOutOfRangeException. Dispose (or Close) releases the stream once: from then on Can*
// answer false and every other operation throws ObjectDisposedException. A stream belongs to the
// one thread that uses it.
class Stream : public IDisposable {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() override = default;

    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    virtual bool CanSeek() const = 0;

    virtual std::int64_t Length() const = 0;
    virtual void SetLength(std::int64_t length) = 0;
    virtual std::int64_t Position() const = 0;
    virtual void SetPosition(std::int64_t position) = 0;
    // Moves to offset from the origin; answers the new position.
    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;

    // Reads up to buffer.size() bytes; answers how many were read, 0 only at the end.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
    // The next byte, or -1 at the end.
    virtual int ReadByte();
    virtual void Write(std::span<const std::uint8_t> buffer) = 0;
    virtual void WriteByte(std::uint8_t value);
    // Hands buffered bytes on to what lies below the stream.
    virtual void Flush() = 0;

    // Reads the rest of this stream and writes it to `destination`.
    void CopyTo(Stream& destination);

    // Releases the stream once (Close is the same).
    void Dispose() final;
    void Close() { Dispose(); }

protected:
    // Runs once, at the first Dispose: flush and free what the stream holds. IsDisposed is
    // already true.
    virtual void OnDispose() {}
    bool IsDisposed() const noexcept { return disposed_; }
    // ObjectDisposedException "Cannot access a closed Stream." once disposed.
    void ThrowIfDisposed() const;

private:
    bool disposed_ = false;
};

}  // namespace System::IO
