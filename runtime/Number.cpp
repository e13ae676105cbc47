/*
 * Turns numbers into invariant text and back without using the locale. Floating values go through
 * to_chars in scientific form, which Split takes apart and General lays out again; only the fixed
 * format keeps the layout of to_chars. The lenient double parse tries the invariant form first and
 * rewrites the text only when that fails. Integers share ReadInteger, which reports sign,
 * magnitude and overflow separately so that the range check can be made per type.
 */
#include "runtime/Number.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "runtime/Exceptions.h"

namespace System {

namespace {

const char* const kBadFormat = "Input string was not in a correct format.";

struct Format {
    char kind = 'R';    // 'R' shortest, 'G' significant digits, 'F' fixed decimals
    int precision = 0;  // 0 with 'G' means shortest
};

// Empty text leaves `out` at its defaults, the shortest form. "R" comes out as 'G' with precision
// 0, so the caller need only tell 'F' from the rest.
bool ReadFormat(std::string_view text, Format& out) {
    if (text.empty()) return true;
    char kind = static_cast<char>(text[0] & ~0x20);  // upper case
    if (kind != 'R' && kind != 'G' && kind != 'F') return false;
    // Stays -1 when no number follows the letter, which keeps "F" (2 decimals) apart from "F0"
    // (none).
    int precision = -1;
    if (text.size() > 1) {
        auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), precision);
        // from_chars reads a minus sign and stops at the first character it cannot use, so "F-1"
        // and "F2x" need these tests.
        if (ec != std::errc() || end != text.data() + text.size() || precision < 0 || precision > 99)
            return false;
    }
    if (kind == 'R') precision = 0;
    if (kind == 'G' && precision < 0) precision = 0;
    if (kind == 'F' && precision < 0) precision = 2;
    out = {kind == 'R' ? 'G' : kind, precision};
    return true;
}

// Digits without trailing zeros and the decimal exponent of the first digit, from to_chars'
// scientific form "d.ddde+XX".
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits Split(const char* begin, const char* end) {
    Digits out;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') out.digits += *p;
    // from_chars takes a '-' but not a '+', so the plus must be stepped over.
    if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, out.exponent);
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

// The managed "general" layout: fixed unless the exponent is beyond the digit budget.
std::string General(bool negative, const Digits& d, int maxDigits) {
    std::string out;
    if (negative) out += '-';
    // With digits "12345" and exponent 3 the scale is 4, giving 1234.5. With "12" and -4 it is -3,
    // giving 0.00012, still fixed; an exponent of -5 gives 1.2E-05.
    int scale = d.digits == "0" ? 1 : d.exponent + 1;  // digits before the point
    bool scientific = scale > maxDigits || scale < -3;
    int point = scientific ? 1 : scale;
    if (point > 0) {
        // Pads with zeros when the digits run out before the point: "1" with scale 3 gives 100.
        for (int i = 0; i < point; ++i) out += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    } else {
        out += '0';
    }
    if (static_cast<int>(d.digits.size()) > point) {
        out += '.';
        for (int i = point; i < 0; ++i) out += '0';
        out.append(d.digits, point > 0 ? point : 0);
    }
    if (scientific) {
        int exponent = scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    }
    return out;
}

template <class T>
std::string FormatFloating(T value, std::string_view formatText, int shortestBudget) {
    Format format;
    if (!ReadFormat(formatText, format)) throw FormatException("Format specifier was invalid.");
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Large enough for the longest fixed text: a sign, 309 digits, a point and 99 decimals make
    // 410 characters.
    char buffer[512];
    if (format.kind == 'F') {
        auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, format.precision);
        return std::string(buffer, result.ptr);
    }
    // signbit, not a comparison with zero, so negative zero keeps its minus. Split then sees an
    // unsigned number.
    bool negative = std::signbit(value);
    T magnitude = negative ? -value : value;
    // Scientific precision counts the digits after the point, hence one less than asked for: "G3"
    // turns 1234.5 into 1.23e+03, printed as 1.23E+03.
    std::to_chars_result result =
        format.precision == 0
            ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                            format.precision - 1);
    Digits digits = Split(buffer, result.ptr);
    // The shortest form may need more digits than the type's usual budget, which then grows to
    // hold them. The budget decides the layout: 1e7 prints as 10000000 for a double (budget 15)
    // but as 1E+07 for a float (budget 7).
    int budget = format.precision == 0 ? std::max(static_cast<int>(digits.digits.size()), shortestBudget)
                                       : format.precision;
    return General(negative, digits, budget);
}

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Setting bit 0x20 folds ASCII letters to lower case. That is enough here because the callers
    // compare with words made only of letters.
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

template <class T>
bool ParseFloating(std::string_view text, T& result) noexcept {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    T value;
    if (EqualsIgnoreCase(text, "Infinity")) {
        value = std::numeric_limits<T>::infinity();
    } else if (EqualsIgnoreCase(text, "NaN")) {
        value = std::numeric_limits<T>::quiet_NaN();
    } else {
        // Only a plain decimal mantissa with an optional exponent (no hex, "inf" or "nan" forms).
        bool digit = false;
        for (char c : text) {
            if (c >= '0' && c <= '9')
                digit = true;
            else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
                return false;
        }
        bool startsWell = (text.front() >= '0' && text.front() <= '9') || text.front() == '.';
        // The sign is already gone, so a second one must be refused here; from_chars would accept
        // the second minus of "--5".
        if (!digit || !startsWell) return false;
        auto [end, ec] =
            std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
        // Refuses allowed characters in the wrong place, such as "1-2" or "1.2.3".
        if (end != text.data() + text.size()) return false;
        // from_chars leaves `value` unset in this case, so it must be assigned.
        if (ec == std::errc::result_out_of_range) {
            // Overflow reads as infinity, underflow as zero.
            std::size_t e = text.find_first_of("eE");
            bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
            value = tiny ? T(0) : std::numeric_limits<T>::infinity();
        } else if (ec != std::errc()) {
            return false;
        }
    }
    result = negative ? -value : value;
    return true;
}

// Text from another culture in invariant form, or empty when it cannot be.
std::string Normalize(std::string_view text) {
    std::string out;
    int commas = 0, points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\xE2\x88\x92") == 0) {  // U+2212 minus sign
            out += '-';
            // With the loop's own step this skips the three UTF-8 bytes.
            i += 2;
        } else if (text.compare(i, 3, "\xE2\x88\x9E") == 0) {  // U+221E infinity
            out += "Infinity";
            i += 2;
        } else {
            if (text[i] == ',') ++commas;
            if (text[i] == '.') ++points;
            out += text[i] == ',' ? '.' : text[i];
        }
    }
    // One comma and no point: the comma was the decimal separator. Anything else with a comma
    // (group separators) is not taken: "1,234" could mean either.
    if (commas > 1 || (commas == 1 && points > 0)) return {};
    return out;
}

}  // namespace

std::string Number::ToString(double value, std::string_view format) {
    return FormatFloating(value, format, 15);
}

std::string Number::ToString(float value, std::string_view format) {
    return FormatFloating(value, format, 7);
}

std::string Number::FormatSigned(long long value) {
    // Room for the 20 characters of the longest 64-bit value; to_chars writes no terminator, so
    // `result.ptr` gives the end.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Number::FormatUnsigned(unsigned long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool Number::TryParseDouble(std::string_view text, double& result) noexcept {
    return ParseFloating(text, result);
}

double Number::ParseDouble(std::string_view text) {
    double result;
    if (!TryParseDouble(text, result)) throw FormatException(kBadFormat);
    return result;
}

bool Number::TryParseFloat(std::string_view text, float& result) noexcept {
    return ParseFloating(text, result);
}

float Number::ParseFloat(std::string_view text) {
    float result;
    if (!TryParseFloat(text, result)) throw FormatException(kBadFormat);
    return result;
}

bool Number::TryParseDoubleLenient(std::string_view text, double& result) noexcept {
    if (ParseFloating(text, result)) return true;
    // Normalize allocates, and an exception leaving this noexcept function would end the program.
    try {
        std::string normalized = Normalize(text);
        return !normalized.empty() && ParseFloating(std::string_view(normalized), result);
    } catch (...) {
        return false;
    }
}

bool Number::ReadInteger(std::string_view text, bool lenient, bool& negative, unsigned long long& magnitude,
                         bool& tooLong) noexcept {
    text = Trim(text);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (lenient && text.size() > 3 && text.compare(0, 3, "\xE2\x88\x92") == 0) {
        negative = true;
        text.remove_prefix(3);
    }
    if (text.empty()) return false;
    magnitude = 0;
    tooLong = false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        unsigned digit = static_cast<unsigned>(c - '0');
        // Tests before multiplying, since unsigned overflow wraps silently: with
        // 1844674407370955161 so far, a 5 still fits in 64 bits and a 6 does not. The loop goes on
        // after an overflow so that a later bad character still makes the text malformed.
        // `magnitude` has no meaning once `tooLong` is set.
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10)
            tooLong = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    return true;
}

void Number::ThrowIntegerError(std::string_view, const char* typeName, bool isNumber) {
    // Tells a well-formed number out of range from text that is no integer: for an 8-bit unsigned
    // type "300" overflows and "3x" is malformed.
    if (isNumber)
        throw OverflowException(std::string("Value was either too large or too small for ") + typeName + ".");
    throw FormatException(kBadFormat);
}

}  // namespace System
