#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "runtime/IDisposable.h"
#include "runtime/io/Stream.h"

namespace Modules::Atrium::Serialization {

// Encodes bytes as standard Base64 into a byte stream, one 24-bit group at a time, writing the
// base stream one character at a time and allocating nothing per byte.
//
// After Flush the base stream holds valid padded Base64 of every byte written so far, and its
// position is left before the padded tail, so the next completed group overwrites that tail in
// place. The base stream must therefore be able to seek: one that cannot is refused at
// construction (ArgumentException). Dispose flushes, then disposes the base stream when asked
// to; a disposed writer throws ObjectDisposedException. One thread at a time.
class Base64Writer : public System::IDisposable {
public:
    Base64Writer(std::shared_ptr<System::IO::Stream> baseStream, bool autoDisposeBaseStream);
    ~Base64Writer() override;
    Base64Writer(const Base64Writer&) = delete;
    Base64Writer& operator=(const Base64Writer&) = delete;

    const std::shared_ptr<System::IO::Stream>& BaseStream() const noexcept { return baseStream_; }
    bool AutoDisposeBaseStream() const noexcept { return autoDisposeBaseStream_; }

    void Write(std::uint8_t value);
    void Write(std::span<const std::uint8_t> bytes);
    void Flush();
    void Dispose() override;

private:
    void ThrowIfDisposed() const;
    void Put(std::uint32_t sextet);

    std::shared_ptr<System::IO::Stream> baseStream_;
    bool autoDisposeBaseStream_;
    std::uint32_t buffer_ = 0;  // the pending group, first byte in bits 16..23
    int bufferIndex_ = 0;       // bytes pending
    bool isDisposed_ = false;
    bool isFlushed_ = true;
};

}  // namespace Modules::Atrium::Serialization
