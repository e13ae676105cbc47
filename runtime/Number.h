#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace System {

// Numbers as invariant-culture text.
//
// Formats for double and float: "R", "G" or "" the shortest text that reads back exactly;
// "G<n>" n significant digits (so "G17" for doubles); "F<n>" n decimals. Exponents look like
// "E+21" and "E-07"; negative zero is "-0"; "NaN", "Infinity", "-Infinity".
class Number {
public:
    static std::string ToString(double value, std::string_view format = "R");
    static std::string ToString(float value, std::string_view format = "R");
    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string ToString(T value) {
        if constexpr (std::is_signed_v<T>)
            return FormatSigned(value);
        else
            return FormatUnsigned(value);
    }

    // Invariant parse: white space around, an optional sign, digits with an optional '.', an
    // optional exponent, or "Infinity"/"NaN" (any case). Too large gives infinity. Parse throws
    // FormatException.
    static bool TryParseDouble(std::string_view text, double& result) noexcept;
    static double ParseDouble(std::string_view text);
    static bool TryParseFloat(std::string_view text, float& result) noexcept;
    static float ParseFloat(std::string_view text);

    // Integers: white space around, an optional sign, decimal digits. Parse throws
    // FormatException, or OverflowException outside T's range.
    template <std::integral T>
    requires(!std::same_as<T, bool>) static bool TryParse(std::string_view text, T& result) noexcept {
        return TryParseAs(text, false, result);
    }
    template <std::integral T>
    requires(!std::same_as<T, bool>) static T Parse(std::string_view text) {
        T result{};
        if (!TryParseAs(text, false, result)) ThrowIntegerError(text, IntegerTypeName<T>(), Fits<T>(text));
        return result;
    }

    // Also accepts text that another culture wrote: a ',' decimal separator ("1,5"), the
    // minus sign U+2212 and "∞". Invariant text is read as TryParseDouble reads it.
    static bool TryParseDoubleLenient(std::string_view text, double& result) noexcept;
    template <std::integral T>
    requires(!std::same_as<T, bool>) static bool TryParseLenient(std::string_view text, T& result) noexcept {
        return TryParseAs(text, true, result);
    }

private:
    static std::string FormatSigned(long long value);
    static std::string FormatUnsigned(unsigned long long value);
    // Reads sign and magnitude; false when the text is no integer.
    static bool ReadInteger(std::string_view text, bool lenient, bool& negative,
                            unsigned long long& magnitude, bool& tooLong) noexcept;
    [[noreturn]] static void ThrowIntegerError(std::string_view text, const char* typeName, bool isNumber);

    template <class T>
    static bool TryParseAs(std::string_view text, bool lenient, T& result) noexcept {
        bool negative = false, tooLong = false;
        unsigned long long magnitude = 0;
        if (!ReadInteger(text, lenient, negative, magnitude, tooLong) || tooLong) return false;
        if (negative) {
            if (magnitude == 0) {
                result = 0;
                return true;
            }
            if constexpr (std::is_unsigned_v<T>) {
                return false;
            } else {
                auto limit = static_cast<unsigned long long>(
                                 -(static_cast<long long>(std::numeric_limits<T>::min()) + 1)) +
                             1;
                if (magnitude > limit) return false;
                result = static_cast<T>(-static_cast<long long>(magnitude - 1) - 1);
                return true;
            }
        }
        if (magnitude > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
        result = static_cast<T>(magnitude);
        return true;
    }

    // Whether the text is a well-formed integer (so a failure is an overflow).
    template <class T>
    static bool Fits(std::string_view text) {
        bool negative = false, tooLong = false;
        unsigned long long magnitude = 0;
        return ReadInteger(text, false, negative, magnitude, tooLong);
    }

    template <class T>
    static const char* IntegerTypeName() {
        if constexpr (std::is_same_v<T, char>)
            return std::is_signed_v<char> ? "an SByte" : "a Byte";
        else if constexpr (sizeof(T) == 1)
            return std::is_signed_v<T> ? "an SByte" : "a Byte";
        else if constexpr (sizeof(T) == 2)
            return std::is_signed_v<T> ? "an Int16" : "a UInt16";
        else if constexpr (sizeof(T) == 4)
            return std::is_signed_v<T> ? "an Int32" : "a UInt32";
        else
            return std::is_signed_v<T> ? "an Int64" : "a UInt64";
    }
};

}  // namespace System
