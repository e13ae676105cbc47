#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace System {

// A 128-bit identifier. The bytes are kept in text order, so `<` orders as the text does.
class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Guid() = default;
    constexpr explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

    static constexpr Guid Empty() { return Guid(); }
    static Guid NewGuid();  // random (from System::RandomSeed), version 4

    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", also in braces or parentheses, or 32 digits
    // without hyphens; either case; surrounding white space ignored. Bad text throws FormatException.
    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result) noexcept;

    // 'D' (default): lower-case hyphenated; 'N' digits only; 'B' in braces; 'P' in parentheses.
    std::string ToString(char format = 'D') const;

    const Bytes& ToBytes() const { return bytes_; }
    bool IsEmpty() const { return *this == Guid(); }

    constexpr bool operator==(const Guid&) const = default;
    constexpr auto operator<=>(const Guid&) const = default;

private:
    Bytes bytes_{};
};

}  // namespace System

template <>
struct std::hash<System::Guid> {
    std::size_t operator()(const System::Guid& guid) const noexcept;
};
