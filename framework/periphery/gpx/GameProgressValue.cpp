/*
 * Converts saved progress values between their typed form, JSON and the type a getter asks for.
 * ToJson writes a value out and FromJson reads it back, not always as the same alternative: a
 * float returns as a double and a 32-bit integer as a 64-bit one. The To... getters absorb that
 * difference, mostly through AsNumber, and answer none where no conversion exists.
 */
#include "framework/periphery/gpx/GameProgressValue.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <type_traits>

#include "runtime/Number.h"

namespace Modules::Gpx::GameProgress {
namespace {

using Json = nlohmann::ordered_json;

// Joins several lambdas into one visitor for std::visit. Overload resolution prefers an exact
// match, so the const auto& lambda in AsNumber takes only the types not listed beside it.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the lambda types be deduced from the braces, since they cannot be written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// "yyyy-MM-ddTHH:mm:ss" at the start.
bool LooksLikeDate(const std::string& text) {
    // Here d stands for a digit and any other character for itself. "2024-01-05T10:00:00Z" passes,
    // as what follows the first 19 characters is not looked at; "2024-01-05" is too short.
    static constexpr const char* kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() < 19) return false;
    for (std::size_t i = 0; i < 19; ++i) {
        // The cast matters: isdigit is undefined for a negative char, which a UTF-8 byte can be.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    return true;
}

// A number as double, or none for what is not a number or boolean.
std::optional<double> AsNumber(const GameProgressValue& value) {
    // A 64-bit integer above 2^53 may lose its last digits as a double.
    return std::visit(Overloaded{[](bool v) -> std::optional<double> { return v ? 1.0 : 0.0; },
                                 [](float v) -> std::optional<double> { return static_cast<double>(v); },
                                 [](double v) -> std::optional<double> { return v; },
                                 [](std::int32_t v) -> std::optional<double> { return static_cast<double>(v); },
                                 [](std::int64_t v) -> std::optional<double> { return static_cast<double>(v); },
                                 [](const auto&) -> std::optional<double> { return std::nullopt; }},
                      value);
}

}  // namespace

Json ToJson(const GameProgressValue& value) {
    // Each lambda must return Json, as std::visit needs one result type. A float goes through its
    // text because widening 0.1f directly would save 0.10000000149011612 instead of 0.1.
    return std::visit(
        Overloaded{[](bool v) { return Json(v); },
                   [](float v) { return std::isfinite(v) ? Json(System::Number::ParseDouble(System::Number::ToString(v))) : Json(nullptr); },
                   [](double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); },
                   [](std::int32_t v) { return Json(v); },
                   [](std::int64_t v) { return Json(v); },
                   [](const System::DateTime& v) { return Json(v.ToUniversalTime().ToString("o")); },
                   [](const std::string& v) { return Json(v); },
                   [](const Json& v) { return v; }},
        value);
}

GameProgressValue FromJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean: return json.get<bool>();
        case Json::value_t::number_integer: return json.get<std::int64_t>();
        // The parser gives non-negative integers this type, so even 5 arrives here.
        // 9223372036854775807 still fits as an integer; one more becomes a double.
        case Json::value_t::number_unsigned: {
            const auto v = json.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return static_cast<std::int64_t>(v);
            return static_cast<double>(v);
        }
        case Json::value_t::number_float: return json.get<double>();
        case Json::value_t::string: {
            const auto& text = json.get_ref<const std::string&>();
            System::DateTime date;
            // The shape is tested first so that only full timestamps are tried as dates, not other
            // text the parser might accept. A time without an offset is taken as UTC, and one with
            // an offset is moved to UTC.
            if (LooksLikeDate(text) &&
                System::DateTime::TryParse(text, date,
                                           System::DateTimeStyles::AssumeUniversal | System::DateTimeStyles::AdjustToUniversal))
                return date;
            // Also reached by text of the right shape that is no real date, such as one with month
            // 13.
            return text;
        }
        // The alternative is named outright because this JSON type converts implicitly to many
        // others.
        default: return GameProgressValue(std::in_place_type<Json>, json);
    }
}

// The number and boolean getters answer none for text and for a kept JSON member alike; this tells
// them apart.
bool IsText(const GameProgressValue& value) {
    return std::holds_alternative<std::string>(value);
}

std::optional<bool> ToBool(const GameProgressValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    std::optional<double> number = AsNumber(value);
    if (!number) return std::nullopt;
    // NaN differs from zero, so it reads as true.
    return *number != 0.0;
}

std::optional<float> ToFloat(const GameProgressValue& value) {
    if (const float* f = std::get_if<float>(&value)) return *f;
    std::optional<double> number = AsNumber(value);
    if (!number) return std::nullopt;
    // Casting a double beyond the float range is undefined, so such values become infinity: 1e300
    // gives infinity, not none.
    constexpr double highest = std::numeric_limits<float>::max();
    if (std::isnan(*number)) return std::numeric_limits<float>::quiet_NaN();
    if (*number > highest) return std::numeric_limits<float>::infinity();
    if (*number < -highest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(*number);
}

std::optional<double> ToDouble(const GameProgressValue& value) {
    return AsNumber(value);
}

std::optional<std::int32_t> ToInt32(const GameProgressValue& value) {
    if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const std::int64_t* l = std::get_if<std::int64_t>(&value)) {
        // Checked before narrowing, so 5000000000 gives none and not a wrapped number.
        if (*l < std::numeric_limits<std::int32_t>::min() || *l > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(*l);
    }
    std::optional<double> number = AsNumber(value);
    // NaN would slip through the range test below, since its comparisons are all false.
    if (!number || std::isnan(*number)) return std::nullopt;
    // 2.5 gives 2 and 3.5 gives 4. The range is tested after rounding, so 2147483647.4 is accepted
    // and 2147483647.5 is not.
    const double rounded = std::nearbyint(*number);  // to even, the default rounding mode
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::optional<System::DateTime> ToDateTime(const GameProgressValue& value) {
    if (const System::DateTime* date = std::get_if<System::DateTime>(&value)) return *date;
    return std::nullopt;
}

std::optional<std::string> ToText(const GameProgressValue& value) {
    return std::visit(
        Overloaded{[](bool v) -> std::optional<std::string> { return v ? "True" : "False"; },
                   [](float v) -> std::optional<std::string> { return System::Number::ToString(v); },
                   [](double v) -> std::optional<std::string> { return System::Number::ToString(v); },
                   [](std::int32_t v) -> std::optional<std::string> { return System::Number::ToString(v); },
                   [](std::int64_t v) -> std::optional<std::string> { return System::Number::ToString(v); },
                   [](const System::DateTime& v) -> std::optional<std::string> { return v.ToString(); },
                   [](const std::string& v) -> std::optional<std::string> { return v; },
                   [](const Json&) -> std::optional<std::string> { return std::nullopt; }},
        value);
}

}  // namespace Modules::Gpx::GameProgress
