#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "runtime/IDisposable.h"
#include "runtime/io/Stream.h"

namespace Modules::Atrium::Serialization {

// Decodes standard Base64 from a byte stream one byte at a time, reading the base stream one
// character at a time and allocating nothing per byte.
//
// Characters come in groups of four; "=" counts as one of them and carries no data. A group with
// one or two "=" gives two or one bytes (its spare bits are dropped, so "YQ==YQ==" reads as two
// 0x61 bytes); a group with three or four, a byte outside the alphabet (line breaks and blanks
// too) throw FormatException "Non-valid character in base64", and a stream that ends inside a
// group EndOfStreamException "Unexpected end of stream.". Dispose disposes the base stream when
// asked to; a disposed reader throws ObjectDisposedException. One thread at a time.
class Base64Reader : public System::IDisposable {
public:
    Base64Reader(std::shared_ptr<System::IO::Stream> baseStream, bool autoDisposeBaseStream);
    ~Base64Reader() override;
    Base64Reader(const Base64Reader&) = delete;
    Base64Reader& operator=(const Base64Reader&) = delete;

    const std::shared_ptr<System::IO::Stream>& BaseStream() const noexcept { return baseStream_; }
    bool AutoDisposeBaseStream() const noexcept { return autoDisposeBaseStream_; }

    // The next byte 0..255, or -1 at the end.
    int ReadByte();
    // Fills `bytes` until it is full or the text ends; answers how many were stored.
    std::size_t Read(std::span<std::uint8_t> bytes);
    void Dispose() override;

private:
    void ThrowIfDisposed() const;
    int TakeByte();

    std::shared_ptr<System::IO::Stream> baseStream_;
    bool autoDisposeBaseStream_;
    std::uint32_t buffer_ = 0;  // pending bits, the oldest highest
    int bufferLength_ = 0;      // number of pending bits
    bool isDisposed_ = false;
};

}  // namespace Modules::Atrium::Serialization
