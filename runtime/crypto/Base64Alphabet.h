#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The standard Base64 alphabet (RFC 4648, section 4) and its decode table, shared by every Base64
// codec of the program. Constants only: safe on any thread.
namespace System::Cryptography {

inline constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr char Base64Pad = '=';
// What the decode table answers for a byte outside the alphabet ("=" included).
inline constexpr std::uint8_t Base64Invalid = 66;

// Indexed by an input byte: its value 0..63 for a character of the alphabet, Base64Invalid otherwise.
inline constexpr std::array<std::uint8_t, 256> Base64DecodeTable = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(Base64Invalid);
    for (std::size_t i = 0; i < Base64Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Base64Alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}();

}  // namespace System::Cryptography
