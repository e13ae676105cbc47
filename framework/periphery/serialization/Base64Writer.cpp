/*
 * Packs bytes into 24-bit groups and writes each as four Base64 characters. Write adds a byte to
 * the pending group and calls Flush itself at the third; a Flush before that writes a padded form
 * but keeps the pending bytes and steps the base stream back, so later bytes can complete the
 * group. isFlushed_ keeps an unchanged group from being written again.
 */
#include "framework/periphery/serialization/Base64Writer.h"

#include <exception>
#include <utility>

#include "framework/periphery/serialization/Base64CharSet.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Serialization {

Base64Writer::Base64Writer(std::shared_ptr<System::IO::Stream> baseStream, bool autoDisposeBaseStream)
    : baseStream_(std::move(baseStream)), autoDisposeBaseStream_(autoDisposeBaseStream) {
    if (!baseStream_) throw System::ArgumentNullException("baseStream");
    if (!baseStream_->CanSeek())
        throw System::ArgumentException("Base64 encoding needs a base stream that can seek.", "baseStream");
}

Base64Writer::~Base64Writer() {
    try {
        Dispose();
    } catch (...) {
        // a tail that cannot be written now is lost with the writer
    }
}

void Base64Writer::ThrowIfDisposed() const {
    if (isDisposed_) throw System::ObjectDisposedException("Base64Writer");
}

void Base64Writer::Put(std::uint32_t sextet) {
    // The mask keeps the low six bits, so callers can pass the shifted group with higher bits
    // still set.
    baseStream_->WriteByte(static_cast<std::uint8_t>(Base64CharSet::EncodeLookup[sextet & 63]));
}

void Base64Writer::Write(std::uint8_t value) {
    ThrowIfDisposed();
    isFlushed_ = false;
    // The first byte is shifted by 16, the second by 8 and the third by 0.
    buffer_ |= std::uint32_t{value} << (16 - 8 * bufferIndex_);
    if (++bufferIndex_ == 3) Flush();
}

void Base64Writer::Write(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t value : bytes) Write(value);
}

void Base64Writer::Flush() {
    ThrowIfDisposed();
    if (isFlushed_) return;
    switch (bufferIndex_ % 3) {
        // This is a full group of three bytes, as 3 % 3 is 0; the isFlushed_ check above stops an
        // empty one. The position is not stepped back, so the next group follows.
        case 0:
            Put(buffer_ >> 18);
            Put(buffer_ >> 12);
            Put(buffer_ >> 6);
            Put(buffer_);
            buffer_ = 0;
            bufferIndex_ = 0;
            break;
        case 1: {
            const std::int64_t position = baseStream_->Position();
            Put(buffer_ >> 18);
            Put(buffer_ >> 12);
            baseStream_->WriteByte(Base64CharSet::PadCharacter);
            baseStream_->WriteByte(Base64CharSet::PadCharacter);
            baseStream_->SetPosition(position);
            break;
        }
        // Two bytes pending: 0x4D and 0x61 make 0x4D6100, written as "TWE=". If 0x6E comes next,
        // the full group "TWFu" is written over those four characters.
        default: {
            const std::int64_t position = baseStream_->Position();
            Put(buffer_ >> 18);
            Put(buffer_ >> 12);
            Put(buffer_ >> 6);
            baseStream_->WriteByte(Base64CharSet::PadCharacter);
            baseStream_->SetPosition(position);
            break;
        }
    }
    isFlushed_ = true;
}

void Base64Writer::Dispose() {
    if (isDisposed_) return;
    std::exception_ptr error;
    try {
        // Must come before isDisposed_ is set, as Flush throws on a disposed writer. Its error is
        // held back so that the base stream is still disposed, then rethrown.
        Flush();
    } catch (...) {
        error = std::current_exception();
    }
    isDisposed_ = true;
    if (autoDisposeBaseStream_) baseStream_->Dispose();
    if (error) std::rethrow_exception(error);
}

}  // namespace Modules::Atrium::Serialization
