#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/crypto/Base64Alphabet.h"

namespace Modules::Atrium::Serialization {

// The Base64 codec's constants: the runtime's standard alphabet and decode table.
struct Base64CharSet {
    static constexpr int MaxSize = 64;
    static constexpr std::uint8_t PadCharacter = static_cast<std::uint8_t>(System::Cryptography::Base64Pad);
    static constexpr std::string_view EncodeLookup = System::Cryptography::Base64Alphabet;
    // The value 0..63 of an alphabet byte; 66 for every other byte, "=" included.
    static constexpr const std::array<std::uint8_t, 256>& DecodeLookup = System::Cryptography::Base64DecodeTable;
};

}  // namespace Modules::Atrium::Serialization
