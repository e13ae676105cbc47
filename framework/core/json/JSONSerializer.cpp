#include "framework/core/json/JSONSerializer.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "framework/core/json/Json.h"
#include "framework/core/json/JSONCustomConverter.h"

namespace Jotter {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// 0: written as is; 1: escaped with a letter; 2: \u form; 3: start of a multi-byte sequence.
struct EscapeTable {
    unsigned char c[256]{};
    constexpr EscapeTable() {
        for (int i = 0; i < 32; ++i) c[i] = 2;
        c[127] = 2;
        for (int i = 128; i < 256; ++i) c[i] = 3;
        // These must come after the loops: \b, \t, \n, \f and \r lie below 32 and replace the 2
        // set there.
        c[static_cast<unsigned char>('"')] = 1;
        c[static_cast<unsigned char>('\\')] = 1;
        c[static_cast<unsigned char>('\b')] = 1;
        c[static_cast<unsigned char>('\t')] = 1;
        c[static_cast<unsigned char>('\n')] = 1;
        c[static_cast<unsigned char>('\f')] = 1;
        c[static_cast<unsigned char>('\r')] = 1;
    }
};
constexpr EscapeTable kEscape;

void AppendU(std::string& out, unsigned unit) {
    char b[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF], kHex[unit & 0xF]};
    out.append(b, 6);
}

// Decodes one UTF-8 sequence at p (p < end); answers its length, or 0 when it is not valid.
std::size_t DecodeUtf8(const unsigned char* p, const unsigned char* end, unsigned& code) {
    const unsigned char b0 = p[0];
    std::size_t len;
    unsigned min;
    // 0x80..0xBF can't start a sequence, 0xC0 and 0xC1 could only start overlong ones, and
    // anything above 0xF4 would pass U+10FFFF; all of these answer 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, code = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, code = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, code = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off by the end of the text is never read past
    // it.
    if (static_cast<std::size_t>(end - p) < len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (p[i] & 0x3F);
    }
    // `min` refuses overlong forms (E0 80 80 would give 0), and surrogate codes are not valid in
    // UTF-8.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

void JSONSerializer::WriteInt(std::int64_t value) {
    // The longest 64-bit integer text has 20 characters, so to_chars can't run out of room and its
    // error code needs no check.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    builder.append(buf, r.ptr);
}

void JSONSerializer::WriteUInt(std::uint64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    builder.append(buf, r.ptr);
}

void JSONSerializer::WriteFloat(float value) { WriteReal(value, true); }
void JSONSerializer::WriteDouble(double value) { WriteReal(value, false); }

// Takes the shortest round-trip digits and the exponent from to_chars, then lays them out itself,
// plain or with an exponent. A float must be narrowed back first: 0.1f formatted as a double would
// give 0.10000000149011612.
void JSONSerializer::WriteReal(double value, bool isFloat) {
    if (!std::isfinite(value)) {
        WriteNull();
        return;
    }
    char buf[40];
    std::to_chars_result r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific)
                                     : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    // buf holds [-]d[.ddd]e(+|-)XX
    const char* p = buf;
    const char* end = r.ptr;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    char digits[24];
    int count = 0;
    while (p < end && *p != 'e') {
        if (*p != '.') digits[count++] = *p;
        ++p;
    }
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so a plus is stepped over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    // Only zero has 0 as its leading digit. Negative zero keeps its sign and becomes "-0".
    if (count == 1 && digits[0] == '0') {
        if (negative) builder.push_back('-');
        builder.push_back('0');
        return;
    }
    if (negative) builder.push_back('-');
    const int scale = exponent + 1;  // value = 0.digits x 10^scale
    // Plain layout reaches up to 7 digits before the point for a float and 15 for a double, or
    // more when the value itself has more digits. Float 1e7 has scale 8 and becomes "1E+07", while
    // 16777216 has eight digits and stays plain. At the small end 0.0001 (scale -3) is plain and
    // 0.00001 (scale -4) becomes "1E-05".
    const int maxDigits = count > (isFloat ? 7 : 15) ? count : (isFloat ? 7 : 15);
    if (scale > maxDigits || scale < -3) {
        builder.push_back(digits[0]);
        if (count > 1) {
            builder.push_back('.');
            builder.append(digits + 1, count - 1);
        }
        builder.push_back('E');
        int e = scale - 1;
        builder.push_back(e < 0 ? '-' : '+');
        if (e < 0) e = -e;
        char eb[8];
        auto er = std::to_chars(eb, eb + sizeof eb, e);
        if (er.ptr - eb < 2) builder.push_back('0');
        builder.append(eb, er.ptr);
        return;
    }
    if (scale > 0) {
        // Digits 12 with scale 3 are padded to "120"; digits 12345 with scale 3 are split into
        // "123.45".
        if (count <= scale) {
            builder.append(digits, count);
            builder.append(static_cast<std::size_t>(scale - count), '0');
        } else {
            builder.append(digits, scale);
            builder.push_back('.');
            builder.append(digits + scale, count - scale);
        }
    } else {
        // Digit 5 with scale -1 gives "0.05".
        builder.append("0.", 2);
        builder.append(static_cast<std::size_t>(-scale), '0');
        builder.append(digits, count);
    }
}

// Copies each run of plain characters in one append and stops only at bytes that need an escape.
void JSONSerializer::WriteString(std::string_view text) {
    builder.push_back('"');
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char* run = p;
        while (run < end && kEscape.c[*run] == 0) ++run;
        builder.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(run - p));
        p = run;
        if (p >= end) break;
        const unsigned char ch = *p;
        switch (kEscape.c[ch]) {
            case 1: {
                char e = 0;
                switch (ch) {
                    case '"': e = '"'; break;
                    case '\\': e = '\\'; break;
                    case '\b': e = 'b'; break;
                    case '\t': e = 't'; break;
                    case '\n': e = 'n'; break;
                    case '\f': e = 'f'; break;
                    default: e = 'r'; break;
                }
                char b[2] = {'\\', e};
                builder.append(b, 2);
                ++p;
                break;
            }
            case 2:
                AppendU(builder, ch);
                ++p;
                break;
            default: {
                unsigned code = 0;
                const std::size_t len = DecodeUtf8(p, end, code);
                if (len == 0) {
                    AppendU(builder, 0xFFFD);
                    ++p;
                } else if (code >= 0x10000) {
                    const unsigned v = code - 0x10000;
                    AppendU(builder, 0xD800 + (v >> 10));
                    AppendU(builder, 0xDC00 + (v & 0x3FF));
                    p += len;
                } else {
                    AppendU(builder, code);
                    p += len;
                }
                break;
            }
        }
    }
    builder.push_back('"');
}

void JSONSerializer::WriteValue(const JsonValue& value) {
    switch (value.GetKind()) {
        case JsonValue::Kind::Null: WriteNull(); return;
        case JsonValue::Kind::Bool: WriteBool(value.AsBool()); return;
        case JsonValue::Kind::Int: WriteInt(value.AsInt()); return;
        case JsonValue::Kind::Long: WriteInt(value.AsLong()); return;
        case JsonValue::Kind::Float: WriteFloat(value.AsFloat()); return;
        case JsonValue::Kind::Double: WriteDouble(value.AsDouble()); return;
        case JsonValue::Kind::String: WriteString(value.AsString()); return;
        case JsonValue::Kind::Array: {
            builder.push_back('[');
            bool first = true;
            for (const JsonValue& element : value.AsArray()) {
                if (!first) builder.push_back(',');
                first = false;
                WriteValue(element);
            }
            builder.push_back(']');
            return;
        }
        case JsonValue::Kind::Object: {
            builder.push_back('{');
            bool first = true;
            for (const auto& [key, element] : value.AsObject()) {
                if (!first) builder.push_back(',');
                first = false;
                WriteString(key);
                builder.push_back(':');
                WriteValue(element);
            }
            builder.push_back('}');
            return;
        }
        case JsonValue::Kind::Custom: {
            // The converter is found by the exact type held. Its result goes back through
            // WriteValue, so it may itself hold custom values; without a converter null keeps the
            // text valid JSON.
            const std::any& custom = value.AsCustom();
            if (const JSONCustomConverter* converter = Json::FindConverter(std::type_index(custom.type()))) {
                WriteValue(converter->Serialize(custom));
            } else {
                WriteNull();
            }
            return;
        }
    }
}

}  // namespace Jotter
