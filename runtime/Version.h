#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace System {

// A dotted version of 2 to 4 parts. A missing Build or Revision is -1, so it orders below 0
// (1.0 < 1.0.0), as the managed runtime's version type does.
class Version {
public:
    Version() = default;  // 0.0
    // Negative parts throw ArgumentOutOfRangeException.
    Version(int major, int minor);
    Version(int major, int minor, int build);
    Version(int major, int minor, int build, int revision);

    // Fewer than 2 or more than 4 parts throw ArgumentException, a non-number FormatException,
    // a negative part ArgumentOutOfRangeException, a part beyond int OverflowException.
    static Version Parse(std::string_view text);
    static bool TryParse(std::string_view text, Version& result) noexcept;

    int Major() const { return major_; }
    int Minor() const { return minor_; }
    int Build() const { return build_; }
    int Revision() const { return revision_; }

    std::string ToString() const;
    // The first `fieldCount` parts (0 to the number defined); more throws ArgumentException.
    std::string ToString(int fieldCount) const;

    bool operator==(const Version&) const = default;
    std::strong_ordering operator<=>(const Version&) const = default;

private:
    int major_ = 0;
    int minor_ = 0;
    int build_ = -1;
    int revision_ = -1;
};

}  // namespace System
