#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/json/JsonValue.h"

namespace Jotter {

// Builds compact JSON text (no white space anywhere). The typed writing in JsonTraits.h calls
// these pieces; WriteValue writes an untyped value.
class JSONSerializer {
public:
    // Enumerations are written by member name instead of number when set (and names are known).
    static inline bool SerializeEnumAsString = false;

    std::string builder;

    void WriteNull() { builder.append("null", 4); }
    void WriteBool(bool value) { value ? builder.append("true", 4) : builder.append("false", 5); }
    void WriteInt(std::int64_t value);
    void WriteUInt(std::uint64_t value);
    // Shortest text that reads back to the same value, in the round-trip layout of the
    // platform ("3", "0.1", "1E+20", "1E-05"); NaN and infinities are written as null.
    void WriteFloat(float value);
    void WriteDouble(double value);
    // A quoted string: \" \\ \b \t \n \f \r, characters 32..126 as they are, every other
    // character as \u and four lower-case hex digits (a surrogate pair beyond U+FFFF; bytes that
    // are no valid UTF-8 as \ufffd). The slash is not escaped.
    void WriteString(std::string_view text);
    void WriteValue(const JsonValue& value);

    void Raw(char ch) { builder.push_back(ch); }

private:
    void WriteReal(double value, bool isFloat);
};

}  // namespace Jotter
