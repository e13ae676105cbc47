#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace System {
class Object;
}

namespace Modules::Atrium::Utilities {

// A dotted version number of any length. Each part keeps its number and its text as written
// ("01" stays "01"); parts compare by number, then by text, then the version with fewer parts
// is smaller. Equality is per part text, so 1.0 != 1.00.
class ExtendedVersion {
public:
    static constexpr char VersionSeparator = '.';

    // Blank text: ArgumentException "Empty version string is not allowed!"; a part that is not a
    // 32-bit integer: ArgumentException "Can't parse version <part>!"; a negative part:
    // ArgumentOutOfRangeException on "subversion".
    explicit ExtendedVersion(std::string_view text);
    // An empty list: ArgumentException; a negative number: ArgumentOutOfRangeException on
    // "versionNumbers".
    explicit ExtendedVersion(const std::vector<int>& versionNumbers);

    const std::string& StringRepresentation() const;
    std::string ToString() const { return StringRepresentation(); }
    const std::vector<int>& Numbers() const { return intRepresentation_; }
    const std::vector<std::string>& Parts() const { return splitStringRepresentation_; }

    int CompareTo(const ExtendedVersion& other) const;
    // Any object: a null one answers 1; one that is not a boxed version throws ArgumentException
    // "Argument must be ExtendedVersion instance!".
    int CompareTo(const std::shared_ptr<System::Object>& other) const;
    bool Equals(const ExtendedVersion& other) const;
    // False for a null object and for one that is not a boxed version.
    bool Equals(const std::shared_ptr<System::Object>& other) const;
    std::int32_t GetHashCode() const;
    // A copy with the same numbers and part texts, equal to its source.
    ExtendedVersion Clone() const;

    friend bool operator==(const ExtendedVersion& a, const ExtendedVersion& b) { return a.Equals(b); }
    friend bool operator!=(const ExtendedVersion& a, const ExtendedVersion& b) { return !a.Equals(b); }
    friend bool operator<(const ExtendedVersion& a, const ExtendedVersion& b) { return a.CompareTo(b) < 0; }
    friend bool operator<=(const ExtendedVersion& a, const ExtendedVersion& b) { return a.CompareTo(b) <= 0; }
    friend bool operator>(const ExtendedVersion& a, const ExtendedVersion& b) { return b < a; }
    friend bool operator>=(const ExtendedVersion& a, const ExtendedVersion& b) { return b <= a; }

private:
    ExtendedVersion() = default;

    std::vector<int> intRepresentation_;
    std::vector<std::string> splitStringRepresentation_;
    mutable std::optional<std::string> stringRepresentation_;
};

}  // namespace Modules::Atrium::Utilities
