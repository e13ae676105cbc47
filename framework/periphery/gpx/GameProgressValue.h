#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "runtime/DateTime.h"

namespace Modules::Gpx {

// One value of the saved game's progress: what the setters store (bool, float, double, 32-bit
// integer, date, text), what a load reads back (booleans, 64-bit integers, doubles, dates,
// texts), and any other JSON member (null, a list, an object) kept as it came, so that a save
// writes it back unchanged.
using GameProgressValue =
    std::variant<bool, float, double, std::int32_t, std::int64_t, System::DateTime, std::string, nlohmann::ordered_json>;

// The saved document's forms of the values and the getters' conversions.
namespace GameProgress {

// Dates as ISO 8601 round-trip text in UTC; a float by its shortest text; a number JSON cannot
// hold (NaN, infinity) as null.
nlohmann::ordered_json ToJson(const GameProgressValue& value);
// Integers as 64-bit integers (beyond them, doubles), reals as doubles, texts of the form
// "yyyy-MM-ddTHH:mm:ss..." that read as a date as UTC dates.
GameProgressValue FromJson(const nlohmann::ordered_json& json);

bool IsText(const GameProgressValue& value);
// The standard conversions of a boolean, number or date to the asked type (a number to another
// number type rounding to even, to a boolean as non-zero, to text as invariant text; a boolean to
// 1 or 0 and "True" or "False"; a date only to a date and to its invariant text). None when the
// value cannot be converted: a date as a number, a number out of the asked range, a kept JSON
// member. Text asked as text is itself.
std::optional<bool> ToBool(const GameProgressValue& value);
std::optional<float> ToFloat(const GameProgressValue& value);
std::optional<double> ToDouble(const GameProgressValue& value);
std::optional<std::int32_t> ToInt32(const GameProgressValue& value);
std::optional<System::DateTime> ToDateTime(const GameProgressValue& value);
std::optional<std::string> ToText(const GameProgressValue& value);

}  // namespace GameProgress
}  // namespace Modules::Gpx
