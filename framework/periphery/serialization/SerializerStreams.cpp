/*
 * Drains a stream into one vector, 4096 bytes at a time, until a read returns nothing.
 */
#include "framework/periphery/serialization/SerializerStreams.h"

#include <array>

namespace Modules::Atrium::Serialization::Detail {

std::vector<std::uint8_t> ReadAll(System::IO::Stream& stream) {
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 4096> chunk;
    for (;;) {
        const std::size_t count = stream.Read(chunk);
        if (count == 0) return bytes;
        // A read may fill only part of the chunk, so just count bytes are kept.
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

}  // namespace Modules::Atrium::Serialization::Detail
