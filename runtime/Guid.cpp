/*
 * Creates, parses, prints and hashes 16-byte identifiers. Byte i holds hex digits 2i and 2i+1 of
 * the text, high digit first, so reading and printing walk the array in the same order and undo
 * each other. TryParse strips white space, picks the layout by length and leaves the digits to
 * ReadDigits; Parse adds an exception for failure.
 */
#include "runtime/Guid.h"

#include <cctype>

#include "runtime/Exceptions.h"
#include "runtime/RandomSeed.h"

namespace System {

namespace {

// The -1 for a character that is no hex digit lets ReadDigits stop there.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads 32 hex digits, with hyphens after digits 8, 12, 16 and 20 when `hyphens`.
bool ReadDigits(std::string_view text, bool hyphens, Guid::Bytes& out) {
    std::size_t pos = 0;
    for (int digit = 0; digit < 32; ++digit) {
        if (hyphens && (digit == 8 || digit == 12 || digit == 16 || digit == 20)) {
            if (pos >= text.size() || text[pos] != '-') return false;
            ++pos;
        }
        if (pos >= text.size()) return false;
        int value = HexValue(text[pos++]);
        if (value < 0) return false;
        // The even digit assigns the high half, clearing what was there, and the odd digit adds
        // the low half: "7f" gives 0x70, then 0x7F.
        if (digit % 2 == 0)
            out[digit / 2] = static_cast<std::uint8_t>(value << 4);
        else
            out[digit / 2] |= static_cast<std::uint8_t>(value);
    }
    return pos == text.size();
}

}  // namespace

Guid Guid::NewGuid() {
    Bytes bytes;
    for (int half = 0; half < 2; ++half) {
        std::uint64_t bits = RandomSeed::Next();
        // Shifting takes the low byte first whatever the machine's byte order.
        for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    // Only the high half changes, so 0xAB becomes 0x4B and the third group of the text starts with
    // 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
    Guid result;
    if (!TryParse(text, result))
        throw FormatException(
            "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
    return result;
}

bool Guid::TryParse(std::string_view text, Guid& result) noexcept {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // Digits go into a local array because ReadDigits may fail halfway; `result` is written only
    // on success.
    Bytes bytes{};
    bool ok = false;
    if (text.size() == 32) {
        ok = ReadDigits(text, false, bytes);
    } else if (text.size() == 36) {
        ok = ReadDigits(text, true, bytes);
    } else if (text.size() == 38 &&
               ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
        ok = ReadDigits(text.substr(1, 36), true, bytes);
    }
    if (ok) result = Guid(bytes);
    return ok;
}

std::string Guid::ToString(char format) const {
    static constexpr char digits[] = "0123456789abcdef";
    // An unknown format letter falls through to the hyphenated form without brackets.
    bool hyphens = format != 'N' && format != 'n';
    std::string text;
    // Room for the longest form: 32 digits, 4 hyphens and 2 brackets.
    text.reserve(38);
    if (format == 'B' || format == 'b') text += '{';
    if (format == 'P' || format == 'p') text += '(';
    for (int i = 0; i < 16; ++i) {
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) text += '-';
        text += digits[bytes_[i] >> 4];
        text += digits[bytes_[i] & 0x0F];
    }
    if (format == 'B' || format == 'b') text += '}';
    if (format == 'P' || format == 'p') text += ')';
    return text;
}

}  // namespace System

std::size_t std::hash<System::Guid>::operator()(const System::Guid& guid) const noexcept {
    // FNV-1a over the 16 bytes.
    std::uint64_t h = 1469598103934665603ULL;
    for (std::uint8_t b : guid.ToBytes()) {
        h ^= b;
        h *= 1099511628211ULL;
    }
    return static_cast<std::size_t>(h);
}
