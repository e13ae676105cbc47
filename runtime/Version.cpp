/*
 * Turns dotted text into version values and back. Both public parsers share one routine that
 * splits at the dots, reads each piece and reports failure by exception or by an empty optional,
 * as its caller asks. A build or revision of -1 marks an undefined part, and formatting relies on
 * that to know how many parts it may print.
 */
#include "runtime/Version.h"

#include <cctype>
#include <optional>
#include <vector>

#include "runtime/Exceptions.h"

namespace System {

namespace {

const char* const kNegative = "Version's parameters must be greater than or equal to zero.";

void RequireNonNegative(int value, const char* name) {
    if (value < 0) throw ArgumentOutOfRangeException(name, kNegative);
}

enum class PartError { None, Format, Negative, Overflow };

// One part as the integer parser reads it: optional white space and sign, then digits.
PartError ReadPart(std::string_view text, int& value) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return PartError::Format;
    long long number = 0;
    bool overflow = false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return PartError::Format;
        // Accumulation stops once the number passes 2147483648, so a long run of digits can't
        // overflow long long. The scan itself goes on, so "99999999999x" is a Format error, not
        // Overflow.
        if (!overflow) {
            number = number * 10 + (c - '0');
            if (number > 2147483648LL) overflow = true;
        }
    }
    // The loop lets 2147483648 through because it is a valid int magnitude after a minus sign:
    // "-2147483648" is Negative, while "2147483648" and "-2147483649" are Overflow.
    if (overflow || (!negative && number > 2147483647LL)) return PartError::Overflow;
    // "-0" is accepted and reads as 0.
    if (negative && number != 0) return PartError::Negative;
    value = static_cast<int>(number);
    return PartError::None;
}

// Throws when `raise`, else answers nullopt on error.
std::optional<Version> ParseVersion(std::string_view text, bool raise) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        // Empty pieces are kept, so "1..2" has three parts and fails with Format at the middle
        // one.
        parts.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) {
        if (raise) throw ArgumentException("Version string portion was too short or too long.", "input");
        return std::nullopt;
    }
    int values[4] = {0, 0, -1, -1};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Parts are read left to right and the first bad one decides the error: "-1.x" reports
        // Negative.
        switch (ReadPart(parts[i], values[i])) {
            case PartError::None:
                break;
            case PartError::Format:
                if (raise) throw FormatException("Input string was not in a correct format.");
                return std::nullopt;
            case PartError::Negative:
                if (raise) throw ArgumentOutOfRangeException("version", kNegative);
                return std::nullopt;
            case PartError::Overflow:
                if (raise) throw OverflowException("Value was either too large or too small for an Int32.");
                return std::nullopt;
        }
    }
    // The constructor must match the part count, because the longer ones would reject the -1
    // placeholders.
    switch (parts.size()) {
        case 2:
            return Version(values[0], values[1]);
        case 3:
            return Version(values[0], values[1], values[2]);
        default:
            return Version(values[0], values[1], values[2], values[3]);
    }
}

}  // namespace

Version::Version(int major, int minor) : major_(major), minor_(minor) {
    RequireNonNegative(major, "major");
    RequireNonNegative(minor, "minor");
}

// Delegating first means errors surface in the order major, minor, build.
Version::Version(int major, int minor, int build) : Version(major, minor) {
    RequireNonNegative(build, "build");
    build_ = build;
}

Version::Version(int major, int minor, int build, int revision) : Version(major, minor, build) {
    RequireNonNegative(revision, "revision");
    revision_ = revision;
}

Version Version::Parse(std::string_view text) {
    // With raise set, each failure throws, so the optional holds a value here.
    return *ParseVersion(text, true);
}

bool Version::TryParse(std::string_view text, Version& result) noexcept {
    try {
        // A failed parse leaves result untouched. The catch is still needed because growing the
        // parts vector can throw, which would end the program under noexcept.
        auto parsed = ParseVersion(text, false);
        if (!parsed) return false;
        result = *parsed;
        return true;
    } catch (...) {
        return false;
    }
}

std::string Version::ToString() const {
    return ToString(build_ < 0 ? 2 : revision_ < 0 ? 3 : 4);
}

std::string Version::ToString(int fieldCount) const {
    int defined = build_ < 0 ? 2 : revision_ < 0 ? 3 : 4;
    // This check keeps a -1 from being printed: 1.2 allows at most 2 fields. Zero fields give an
    // empty string.
    if (fieldCount < 0 || fieldCount > defined)
        throw ArgumentException("Argument must be between 0 and " + std::to_string(defined) + ".",
                                "fieldCount");
    const int parts[4] = {major_, minor_, build_, revision_};
    std::string text;
    for (int i = 0; i < fieldCount; ++i) {
        if (i > 0) text += '.';
        text += std::to_string(parts[i]);
    }
    return text;
}

}  // namespace System
