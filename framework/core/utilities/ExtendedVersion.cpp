/*
 * Parses, orders, hashes and prints dotted version numbers. Both public constructors fill two
 * parallel lists, one number and one text per part, so an index means the same part in both.
 * Ordering reads the numbers first and the texts on a tie, while equality and hashing read the
 * texts alone. CompareTo between two versions answers 0 exactly when Equals is true.
 */
#include "framework/core/utilities/ExtendedVersion.h"

#include <cctype>
#include <charconv>
#include <functional>

#include <fmt/format.h>

#include "runtime/Box.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Utilities {

namespace {

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// A whole number as the runtime's integer parser reads it: surrounding blanks and a leading sign allowed.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters, as in "3b"; the error check rejects overflow of a
    // 32-bit int, as in 2147483648.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

ExtendedVersion::ExtendedVersion(std::string_view text) {
    if (IsBlank(text)) throw System::ArgumentException("Empty version string is not allowed!");
    std::size_t start = 0;
    // For "1.02" the first pass takes "1" up to the dot at index 1; the second starts at 2, finds
    // no dot, takes "02" and stops. Doubled or trailing dots give an empty part, which ParseInt
    // refuses.
    while (true) {
        const std::size_t dot = text.find(VersionSeparator, start);
        const std::string part(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        const auto number = ParseInt(part);
        if (!number) throw System::ArgumentException("Can't parse version " + part + "!");
        if (*number < 0)
            throw System::ArgumentOutOfRangeException("subversion",
                                                      "Negative version numbers like " + part + " are not allowed!");
        intRepresentation_.push_back(*number);
        splitStringRepresentation_.push_back(part);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
}

ExtendedVersion::ExtendedVersion(const std::vector<int>& versionNumbers) {
    if (versionNumbers.empty()) throw System::ArgumentException("At least one version number must be specified!");
    for (int number : versionNumbers) {
        if (number < 0)
            throw System::ArgumentOutOfRangeException(
                "versionNumbers", fmt::format("Negative version numbers like {0} are not allowed!", number));
        intRepresentation_.push_back(number);
        // Numbers become plain digits, so {1, 0} equals the parsed "1.0" but not "1.00".
        splitStringRepresentation_.push_back(std::to_string(number));
    }
}

const std::string& ExtendedVersion::StringRepresentation() const {
    // Joined on the first call and kept; no method edits the parts of a finished version, so the
    // cached text stays right.
    if (!stringRepresentation_) {
        std::string text;
        for (std::size_t i = 0; i < splitStringRepresentation_.size(); ++i) {
            if (i > 0) text += VersionSeparator;
            text += splitStringRepresentation_[i];
        }
        stringRepresentation_ = std::move(text);
    }
    return *stringRepresentation_;
}

int ExtendedVersion::CompareTo(const ExtendedVersion& other) const {
    const std::size_t common = std::min(intRepresentation_.size(), other.intRepresentation_.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (intRepresentation_[i] != other.intRepresentation_[i])
            return intRepresentation_[i] < other.intRepresentation_[i] ? -1 : 1;
        const std::string& a = splitStringRepresentation_[i];
        const std::string& b = other.splitStringRepresentation_[i];
        // Past this line the numbers tie but the texts differ: "1.01" against "1.1" compares "01"
        // with "1", and '0' before '1' gives -1.
        if (a == b) continue;
        const std::size_t shorter = std::min(a.size(), b.size());
        for (std::size_t c = 0; c < shorter; ++c) {
            if (a[c] != b[c]) return static_cast<unsigned char>(a[c]) < static_cast<unsigned char>(b[c]) ? -1 : 1;
        }
        // One text is a prefix of the other, as "1" is of "1 " with a trailing blank, so the
        // shorter sorts first.
        return a.size() < b.size() ? -1 : 1;
    }
    // All shared parts matched, so the part count decides: 1.2 sorts before 1.2.0.
    if (intRepresentation_.size() == other.intRepresentation_.size()) return 0;
    return intRepresentation_.size() < other.intRepresentation_.size() ? -1 : 1;
}

int ExtendedVersion::CompareTo(const std::shared_ptr<System::Object>& other) const {
    if (other == nullptr) return 1;
    const ExtendedVersion* version = System::TryUnbox<ExtendedVersion>(other);
    if (version == nullptr) throw System::ArgumentException(fmt::format("Argument must be {0} instance!", "ExtendedVersion"));
    return CompareTo(*version);
}

bool ExtendedVersion::Equals(const std::shared_ptr<System::Object>& other) const {
    const ExtendedVersion* version = other == nullptr ? nullptr : System::TryUnbox<ExtendedVersion>(other);
    return version != nullptr && Equals(*version);
}

bool ExtendedVersion::Equals(const ExtendedVersion& other) const {
    return splitStringRepresentation_ == other.splitStringRepresentation_;
}

// Adding the part hashes ignores order, so 1.2 and 2.1 collide and Equals has to tell them apart.
// The sum is unsigned because its overflow wraps. std::hash values may differ between runs, so the
// result must not be stored.
std::int32_t ExtendedVersion::GetHashCode() const {
    std::uint32_t sum = 0;
    for (const auto& part : splitStringRepresentation_)
        sum += static_cast<std::uint32_t>(std::hash<std::string>{}(part));
    return static_cast<std::int32_t>(sum);
}

ExtendedVersion ExtendedVersion::Clone() const {
    // The cached text is not copied; the clone joins its own when first asked.
    ExtendedVersion copy;
    copy.intRepresentation_ = intRepresentation_;
    copy.splitStringRepresentation_ = splitStringRepresentation_;
    return copy;
}

}  // namespace Modules::Atrium::Utilities
