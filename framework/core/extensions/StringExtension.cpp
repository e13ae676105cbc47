/*
 * Stateless text helpers over UTF-8 bytes: number parsing with a default, character removal,
 * searching, splitting and shortening of numbers. Only PascalToSnakeCase needs whole characters,
 * so it runs Decode, LowerOfUpper and Encode in turn; the others walk the bytes directly. Parsing
 * is left to System::Number, and a refused text becomes the caller's default instead of an error.
 */
#include "framework/core/extensions/StringExtension.h"

#include <vector>

#include "runtime/Number.h"

namespace Modules::General::StringExtension {

namespace {

// Decodes UTF-8 into code points; a byte that is no valid sequence stands for itself.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        std::size_t len = b0 < 0x80 ? 1 : (b0 >= 0xC2 && b0 <= 0xDF) ? 2 : (b0 >= 0xE0 && b0 <= 0xEF) ? 3 : (b0 >= 0xF0 && b0 <= 0xF4) ? 4 : 0;
        char32_t code = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        // The length is checked against the end first, so the loop below cannot read past a
        // sequence cut short.
        bool ok = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: C3 89 starts as 3 and becomes (3 << 6) | 9 =
            // 0xC9.
            code = (code << 6) | (b & 0x3F);
        }
        if (!ok) {
            out.push_back(0xDC00 + b0);  // kept as a raw byte marker
            // Only the lead byte is given up; the bytes after it get their own try as the start of
            // a sequence.
            ++i;
        } else {
            out.push_back(code);
            i += len;
        }
    }
    return out;
}

// Inverse of Decode: the markers 0xDC80 to 0xDCFF go back to the single raw byte they stand for.
// That test must come first, or a marker would be written as a three-byte sequence.
void Encode(std::string& out, char32_t code) {
    if (code >= 0xDC80 && code <= 0xDCFF) {
        out.push_back(static_cast<char>(code - 0xDC00));
    } else if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The lower-case letter of an upper-case one, or 0 when c is no upper-case letter.
char32_t LowerOfUpper(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case; 0x3A2
    // below is an unassigned gap in the Greek block.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;                  // Latin-1
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;                 // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                               // Cyrillic
    // This Cyrillic row has its small letters 80 further on, not 32: 0x401 gives 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return 0;
}

}  // namespace

int ParseInt(std::string_view str, int defaultValue) {
    int value = 0;
    return System::Number::TryParseLenient(str, value) ? value : defaultValue;
}

// The strict float parse goes first; only a text it refuses reaches the lenient double parse,
// whose result is narrowed to float.
float ParseFloat(std::string_view str, float defaultValue) {
    float value = 0;
    if (System::Number::TryParseFloat(str, value)) return value;
    double d = 0;
    if (System::Number::TryParseDoubleLenient(str, d)) return static_cast<float>(d);
    return defaultValue;
}

std::uint16_t ParseUShort(std::string_view str, std::uint16_t defaultValue) {
    std::uint16_t value = 0;
    return System::Number::TryParseLenient(str, value) ? value : defaultValue;
}

// Compares bytes, so removeChar should be ASCII; a byte of 0x80 or more could be cut out of the
// middle of a multi-byte character.
std::string RemoveChars(std::string_view s, char removeChar) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        if (ch != removeChar) out.push_back(ch);
    }
    return out;
}

std::string RemoveCharsNewline(std::string_view s) { return RemoveChars(s, ASCII_NL); }
std::string RemoveCharsWhiteSpace(std::string_view s) { return RemoveChars(s, ASCII_WS); }

std::string RemoveCharsControl(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below
        // without this cast.
        const auto u = static_cast<unsigned char>(ch);
        if (u >= 32 || ch == ASCII_NL) out.push_back(ch);  // bytes of multi-byte characters are >= 0x80
    }
    return out;
}

std::string PascalToSnakeCase(std::string_view s) {
    const std::vector<char32_t> codes = Decode(s);
    // Built back to front, so the underscore is pushed after its letter and ends up before it.
    // "AbC" gathers c, _, b, a and is written out as "ab_c".
    std::vector<char32_t> reversed;
    reversed.reserve(codes.size() * 2);
    for (std::size_t i = codes.size(); i-- > 0;) {
        const char32_t lower = LowerOfUpper(codes[i]);
        if (lower == 0) {
            reversed.push_back(codes[i]);
            continue;
        }
        reversed.push_back(lower);
        if (i != 0) reversed.push_back('_');
    }
    std::string out;
    out.reserve(s.size() + 8);
    for (std::size_t i = reversed.size(); i-- > 0;) Encode(out, reversed[i]);
    return out;
}

// "a.b.c" with "." and "-" gives "a.b-c". An empty find matches at the end, so replace is then
// appended.
std::string ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace) {
    const std::size_t at = source.rfind(find);
    if (at == std::string_view::npos) return std::string(source);
    std::string out(source.substr(0, at));
    out.append(replace);
    out.append(source.substr(at + find.size()));
    return out;
}

// The predicate sees single bytes and the result is a byte offset, not a character count. The
// search stops at the first match.
int IndexOf(std::string_view s, const std::function<bool(char)>& predicate) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (predicate(s[i])) return static_cast<int>(i);
    }
    return -1;
}

int LastIndexOf(std::string_view s, const std::function<bool(char)>& predicate) {
    for (std::size_t i = s.size(); i-- > 0;) {
        if (predicate(s[i])) return static_cast<int>(i);
    }
    return -1;
}

std::string GetShortNumberForm(std::string_view text) {
    std::string s(text);
    int count = 0;
    // Runs from the end to the start, so inserting and erasing inside a run never shifts the
    // characters still to be visited.
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; --i) {
        const bool digit = s[static_cast<std::size_t>(i)] >= '0' && s[static_cast<std::size_t>(i)] <= '9';
        if (digit) ++count;
        // A digit at index 0 must fall through, since no non-digit follows to close its run.
        if (digit && i != 0) continue;
        // the run ends here: it starts after this non-digit, or at the first character
        const int runStart = digit ? i : i + 1;
        const int n = count;
        // Reset before the early continue, or a short run's digits would be added to the next run.
        count = 0;
        if (n <= 3) continue;
        // Four to six digits lose three (k), seven or more lose six (M); there is no larger unit,
        // so 1234567890 becomes 1234M.
        int drop = n < 7 ? 3 : 6;
        auto p = static_cast<std::size_t>(runStart + n - drop);
        // One decimal is kept when at most two digits stand before it and it is not 0. 12345: p =
        // 2, the point gives "12.345", p moves to 4, two digits go and "12.3k" is left. Digits are
        // cut, not rounded: 1999 gives 1.9k.
        if (n - drop <= 2 && s[p] != '0') {
            s.insert(p, 1, '.');
            p += 2;
            drop = n < 7 ? 2 : 5;
        }
        s.erase(p, static_cast<std::size_t>(drop));
        s.insert(p, 1, n < 7 ? 'k' : 'M');
    }
    return s;
}

// The pieces are views into s, so the text behind s must outlive them. With no separators, a
// non-empty text comes back as one piece.
std::vector<std::string_view> SplitNonEmpty(std::string_view s, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find_first_of(separators, start);
        if (end == std::string_view::npos) end = s.size();
        if (end > start) pieces.push_back(s.substr(start, end - start));
        // Steps over the separator. After the last piece start becomes size + 1, which ends the
        // loop.
        start = end + 1;
    }
    return pieces;
}

}  // namespace Modules::General::StringExtension
