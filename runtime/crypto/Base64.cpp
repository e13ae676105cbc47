/*
 * Encodes bytes as padded Base64 text, three bytes to four characters; empty input gives empty
 * text.
 */
#include "runtime/crypto/Base64.h"

#include "runtime/crypto/Base64Alphabet.h"

namespace System::Cryptography {

std::string ToBase64(std::span<const std::uint8_t> data) {
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t left = data.size() - i;
        const std::uint32_t group = (std::uint32_t{data[i]} << 16) | (left > 1 ? std::uint32_t{data[i + 1]} << 8 : 0u) |
                                    (left > 2 ? std::uint32_t{data[i + 2]} : 0u);
        text += Base64Alphabet[(group >> 18) & 63];
        text += Base64Alphabet[(group >> 12) & 63];
        // One leftover byte ends in two pads, two leftover bytes in one.
        text += left > 1 ? Base64Alphabet[(group >> 6) & 63] : Base64Pad;
        text += left > 2 ? Base64Alphabet[group & 63] : Base64Pad;
    }
    return text;
}

}  // namespace System::Cryptography
