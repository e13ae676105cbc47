/*
 * Checks single JSON values and turns them into C++ values for the header's Read template, which
 * picks a reader by the field's type. A reader tests the JSON kind first and the range second, and
 * throws JsonFormError when either fails. ReadField catches that, has ReportKeptDefault log it and
 * leaves the field as it was, so one bad value does not stop the rest of the record.
 */
#include "engine/resources/SettingsRecord.h"

#include <cmath>

#include <fmt/format.h>

namespace Engine::SettingsJson {

namespace {

using Json = nlohmann::json;

// "[json.exception.type_error.302] type must be ..." -> "type must be ..."
std::string_view Plain(std::string_view error) {
    if (error.rfind("[json.exception.", 0) == 0) {
        auto end = error.find("] ");
        if (end != std::string_view::npos) {
            return error.substr(end + 2);
        }
    }
    return error;
}

}  // namespace

void RequireObject(const Json& json) {
    if (!json.is_object()) {
        throw JsonFormError(fmt::format("an object is expected, not {}", ShownJson(json)));
    }
}

std::int64_t ReadEnumName(const Json& json, const System::Type& type) {
    if (!json.is_string()) {
        throw JsonFormError(fmt::format("a {} is written as its member's name, not {}", type.Name(), ShownJson(json)));
    }
    const auto& name = json.get_ref<const std::string&>();
    std::int64_t value = 0;
    if (!type.TryGetEnumValue(name, value)) {
        throw JsonFormError(fmt::format("'{}' names no member of {}", name, type.FullName()));
    }
    return value;
}

std::int64_t ReadSigned(const Json& json, std::int64_t low, std::int64_t high, std::string_view type) {
    // The JSON library counts unsigned numbers as integers too, and its parser stores 5 as
    // unsigned and -5 as signed, so the two kinds are split here.
    if (json.is_number_integer() && !json.is_number_unsigned()) {
        const auto value = json.get<std::int64_t>();
        if (value >= low && value <= high) {
            return value;
        }
    } else if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        // No check against low: the header passes a type's minimum, which is never above zero. For
        // an 8-bit field 200 exceeds 127 and falls to the range error below.
        if (value <= static_cast<std::uint64_t>(high)) {
            return static_cast<std::int64_t>(value);
        }
    } else if (json.is_number_float()) {
        const double value = json.get<double>();
        // 3.0 passes and 3.5 does not. The upper bound is strict at high + 1 because the largest
        // 64-bit value rounds up to 2^63 as a double; a <= test would let 2^63 through and
        // overflow the cast.
        if (value == std::trunc(value) && value >= static_cast<double>(low) && value < static_cast<double>(high) + 1.0) {
            return static_cast<std::int64_t>(value);
        }
    } else {
        throw JsonFormError(fmt::format("a whole number is expected, not {}", ShownJson(json)));
    }
    throw JsonFormError(fmt::format("{} is no whole number a {} holds", ShownJson(json), type));
}

std::uint64_t ReadUnsigned(const Json& json, std::uint64_t high, std::string_view type) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value <= high) {
            return value;
        }
    } else if (json.is_number_integer()) {
        // a negative number
    } else if (json.is_number_float()) {
        const double value = json.get<double>();
        if (value == std::trunc(value) && value >= 0 && value < static_cast<double>(high) + 1.0) {
            return static_cast<std::uint64_t>(value);
        }
    } else {
        throw JsonFormError(fmt::format("a whole number is expected, not {}", ShownJson(json)));
    }
    throw JsonFormError(fmt::format("{} is no whole number a {} holds", ShownJson(json), type));
}

double ReadReal(const Json& json, double limit, std::string_view type) {
    if (!json.is_number()) {
        throw JsonFormError(fmt::format("a number is expected, not {}", ShownJson(json)));
    }
    const double value = json.get<double>();
    // Written as a negated <= so that NaN, for which the comparison fails, is refused as well.
    if (!(std::fabs(value) <= limit)) {
        throw JsonFormError(fmt::format("{} is beyond the range of a {}", ShownJson(json), type));
    }
    return value;
}

bool ReadBool(const Json& json) {
    if (!json.is_boolean()) {
        throw JsonFormError(fmt::format("true or false is expected, not {}", ShownJson(json)));
    }
    return json.get<bool>();
}

std::string ReadText(const Json& json) {
    if (!json.is_string()) {
        throw JsonFormError(fmt::format("a text is expected, not {}", ShownJson(json)));
    }
    return json.get<std::string>();
}

void ReportKeptDefault(std::string_view problem) {
    // Must run before ReadField truncates the path: after a throw inside a list the path still
    // ends at the failing element.
    SettingsReadContext::ReportHere(fmt::format("{}; the field keeps its default", Plain(problem)));
}

}  // namespace Engine::SettingsJson
