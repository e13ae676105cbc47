/*
 * Turns Base64 text into bytes through a small bit buffer. ReadByte hands out a pending byte if
 * there is one, else reads a whole group of four characters, appends six bits for each data
 * character and hands out the first byte; Read repeats this to fill a span. Between successful
 * calls the buffer holds 0, 8 or 16 pending bits.
 */
#include "framework/periphery/serialization/Base64Reader.h"

#include <utility>

#include "framework/periphery/serialization/Base64CharSet.h"
#include "runtime/Exceptions.h"
#include "runtime/io/EndOfStreamException.h"

namespace Modules::Atrium::Serialization {

Base64Reader::Base64Reader(std::shared_ptr<System::IO::Stream> baseStream, bool autoDisposeBaseStream)
    : baseStream_(std::move(baseStream)), autoDisposeBaseStream_(autoDisposeBaseStream) {
    if (!baseStream_) throw System::ArgumentNullException("baseStream");
}

Base64Reader::~Base64Reader() {
    try {
        Dispose();
    } catch (...) {
        // nothing is pending on a reader; a failing base stream is closed as it can be
    }
}

void Base64Reader::ThrowIfDisposed() const {
    if (isDisposed_) throw System::ObjectDisposedException("Base64Reader");
}

int Base64Reader::TakeByte() {
    // Takes the oldest eight bits: "TWFu" fills 24 bits with 0x4D616E, and three calls give 0x4D,
    // 0x61 and 0x6E. Bits already taken stay above the length and are masked off.
    bufferLength_ -= 8;
    return static_cast<int>((buffer_ >> bufferLength_) & 0xFF);
}

int Base64Reader::ReadByte() {
    ThrowIfDisposed();
    if (bufferLength_ >= 8) return TakeByte();
    int read = 0;
    int padding = 0;
    while (read < 4) {
        const int character = baseStream_->ReadByte();
        if (character < 0) {
            // The text may end only between groups.
            if (read == 0) return -1;
            throw System::IO::EndOfStreamException("Unexpected end of stream.");
        }
        ++read;
        // Tested before the lookup, since the table gives "=" the value 66, which would be refused
        // below.
        if (character == Base64CharSet::PadCharacter) {
            ++padding;
            continue;
        }
        const std::uint8_t value = Base64CharSet::DecodeLookup[static_cast<std::size_t>(character)];
        if (value >= Base64CharSet::MaxSize) throw System::FormatException("Non-valid character in base64");
        buffer_ = (buffer_ << 6) | value;
        bufferLength_ += 6;
    }
    // Fewer than 8 data bits in a group is no byte at all.
    if (padding > 2) throw System::FormatException("Non-valid character in base64");
    // A padded group's spare low bits belong to no byte.
    const int spare = bufferLength_ % 8;
    // For "YQ==" the values 24 and 16 make the 12 bits 1552; four are spare, and 1552 >> 4 is 97,
    // the byte 0x61.
    buffer_ >>= spare;
    bufferLength_ -= spare;
    return TakeByte();
}

std::size_t Base64Reader::Read(std::span<std::uint8_t> bytes) {
    std::size_t count = 0;
    while (count < bytes.size()) {
        const int value = ReadByte();
        if (value < 0) break;
        bytes[count++] = static_cast<std::uint8_t>(value);
    }
    return count;
}

void Base64Reader::Dispose() {
    if (isDisposed_) return;
    // Set first, so a base stream that throws here is not disposed a second time by the
    // destructor.
    isDisposed_ = true;
    if (autoDisposeBaseStream_) baseStream_->Dispose();
}

}  // namespace Modules::Atrium::Serialization
