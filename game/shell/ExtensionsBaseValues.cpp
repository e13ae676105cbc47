/*
 * Reads typed values out of parsed JSON and answers a failure with a log line, false or 0. The
 * Detail functions keep lookup, conversion and the mismatch warning apart, and the converters
 * report failure without logging, so the choice of a default stays with their caller.
 * ExtractNumber is a looser reader that also accepts strings, booleans and null.
 */
#include "game/shell/ExtensionsBaseValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/json/Json.h"
#include "runtime/Number.h"

namespace Tarv::ExtensionsBase {
namespace Detail {
namespace {

// The size test comes first because std::equal is given no end for `b` and would read past a
// shorter one.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Null stands for a missing dictionary as well as a missing key; only the log line tells them
// apart.
const Jotter::JsonValue* FindForExtract(const Jotter::JsonObject* map, std::string_view key) {
    if (map == nullptr) {
        Engine::Debug::LogWarning(fmt::format("Dictionary is null! '{}'", key));
        return nullptr;
    }
    const Jotter::JsonValue* value = map->Find(key);
    if (value == nullptr) Engine::Debug::LogWarning(fmt::format("Key was not found '{}'", key));
    return value;
}

void WarnMismatch(std::string_view key, const System::Type& wanted, const Jotter::JsonValue& value) {
    Engine::Debug::LogWarning(fmt::format("Value of '{}' cannot be read as {}: {}; the default is used", key,
                                          wanted.FullName(), Jotter::Json::Serialize(value)));
}

// `out` is written after the last check, so it keeps its value when the answer is false.
bool ToInteger(const Jotter::JsonValue& value, std::int64_t low, std::int64_t high, std::int64_t& out) {
    std::int64_t number = 0;
    if (value.IsInt()) {
        number = value.AsInt();
    } else if (value.IsLong()) {
        number = value.AsLong();
    } else if (value.IsFloat() || value.IsDouble()) {
        // A real number counts only without a fraction: 3.0 gives 3, while 3.5, NaN and infinity
        // are refused. The size check must precede the cast, which is undefined for a double out
        // of range.
        const double real = value.ToDouble();
        // 2^63 itself does not fit; every double below it in size does.
        if (!std::isfinite(real) || real != std::trunc(real) || std::fabs(real) >= 0x1p63) return false;
        number = static_cast<std::int64_t>(real);
    } else {
        return false;
    }
    // A number outside the caller's range is refused, not wrapped: 300 fails against 0 to 255.
    if (number < low || number > high) return false;
    out = number;
    return true;
}

bool ToReal(const Jotter::JsonValue& value, double limit, double& out) {
    if (!value.IsNumber()) return false;
    const double real = value.ToDouble();
    // The limit binds finite numbers only, so infinity and NaN pass through.
    if (std::isfinite(real) && std::fabs(real) > limit) return false;
    out = real;
    return true;
}

// Member names are tried before numbers, so a text such as "3" is parsed only when no member
// matches. A number is not compared with the members.
bool ToEnum(const Jotter::JsonValue& value, const System::Type& type, std::int64_t& out) {
    if (value.IsString()) {
        const std::string_view text = value.AsString();
        for (const System::Type::EnumMember& member : type.EnumMembers()) {
            if (SameLetters(member.name, text)) {
                out = member.value;
                return true;
            }
        }
        return System::Number::TryParse(text, out);
    }
    return ToInteger(value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), out);
}

}  // namespace Detail

// A null dictionary is logged as an error here, where FindForExtract only warns.
double ExtractNumber(const Jotter::JsonObject* map, std::string_view key) {
    if (map == nullptr) {
        Engine::Debug::LogError(fmt::format("Dictionary is null! '{}'", key));
        return 0.0;
    }
    const Jotter::JsonValue* value = map->Find(key);
    if (value == nullptr) {
        Engine::Debug::LogWarning(fmt::format("Key was not found '{}'", key));
        return 0.0;
    }
    if (value->IsString()) {
        double number = 0.0;
        // Text that does not parse counts as 0 without a log line.
        return System::Number::TryParseDoubleLenient(value->AsString(), number) ? number : 0.0;
    }
    if (value->IsNumber()) return value->ToDouble();
    // Booleans and null are accepted silently; only the kinds left after them reach the mismatch
    // warning.
    if (value->IsBool()) return value->AsBool() ? 1.0 : 0.0;
    if (value->IsNull()) return 0.0;
    Detail::WarnMismatch(key, System::TypeOf<double>(), *value);
    return 0.0;
}

double ExtractNumber(const Jotter::JsonObject& map, std::string_view key) { return ExtractNumber(&map, key); }

// An empty optional becomes a null pointer and so takes the error path of the pointer version.
double ExtractNumber(const std::optional<Jotter::JsonObject>& map, std::string_view key) {
    return ExtractNumber(map ? &*map : nullptr, key);
}

}  // namespace Tarv::ExtensionsBase
