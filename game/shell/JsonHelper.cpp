/*
 * Moves data between JSON text and plain Jotter values, with the nlohmann token as the middle
 * step. Writing goes from ToJSON through the recursive ToToken to the dumped text. Reading goes
 * from FromJSON through Deserealize and ToObject to the recursive Convert, with an empty optional
 * carrying a failure back up and the step that detects it doing the logging. GetByKeys and
 * GetString work on finished maps and involve no tokens.
 */
#include "game/shell/JsonHelper.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "framework/core/json/Json.h"

namespace Tarv::JsonHelper {
namespace {

using Token = nlohmann::ordered_json;

// Also true for empty text, since nothing is found in it. The four characters are the whitespace
// JSON itself allows.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

Token ToToken(const Jotter::JsonValue& value);

// Left as numbers, NaN and the infinities would be dumped as null. As strings they stay readable,
// though reading the text back gives strings, not numbers.
Token RealToken(double real) {
    // The writer's form for values JSON has no number for.
    if (std::isnan(real)) return "NaN";
    if (std::isinf(real)) return real > 0 ? "Infinity" : "-Infinity";
    return real;
}

Token ToToken(const Jotter::JsonValue& value) {
    using Kind = Jotter::JsonValue::Kind;
    switch (value.GetKind()) {
        case Kind::Null:
            return nullptr;
        case Kind::Bool:
            return value.AsBool();
        case Kind::Int:
            return value.AsInt();
        case Kind::Long:
            return value.AsLong();
        case Kind::Float: {
            // The float's shortest text, so 0.1f is written 0.1.
            const float real = value.AsFloat();
            // Non-finite floats skip the detour through text below, which is meant for ordinary
            // numbers.
            if (!std::isfinite(real)) return RealToken(real);
            // Widening 0.1f directly would give the double 0.10000000149011612; parsing its short
            // text gives the double nearest to 0.1.
            return RealToken(System::Number::ParseDouble(System::Number::ToString(real)));
        }
        case Kind::Double:
            return RealToken(value.AsDouble());
        case Kind::String:
            return std::string(value.AsString());
        case Kind::Array: {
            Token array = Token::array();
            for (const Jotter::JsonValue& element : value.AsArray()) array.push_back(ToToken(element));
            return array;
        }
        case Kind::Object: {
            Token object = Token::object();
            // The ordered token keeps members in the order they are first assigned, which
            // preserves the map's order in the text.
            for (const auto& [key, member] : value.AsObject()) object[key] = ToToken(member);
            return object;
        }
        case Kind::Custom: {
            // Serialized by Jotter and parsed again, so the value is embedded as JSON structure
            // rather than as one quoted string. Text that does not parse becomes null.
            Token custom = Token::parse(Jotter::Json::Serialize(value), nullptr, false);
            return custom.is_discarded() ? Token() : custom;
        }
    }
    return nullptr;
}

// The top value has depth 0 and each object or array adds one for its members, so a value at depth
// 256 is still converted and one at 257 is not. One value too deep fails the whole conversion, as
// every level passes the empty result up. The limit also bounds this function's recursion.
std::optional<Jotter::JsonValue> Convert(const Token& token, int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    switch (token.type()) {
        case Token::value_t::object: {
            Jotter::JsonObject object;
            object.reserve(token.size());
            for (const auto& [key, member] : token.items()) {
                std::optional<Jotter::JsonValue> converted = Convert(member, depth + 1);
                if (!converted) return std::nullopt;
                // The parser keeps one member per name.
                object.Append(key, std::move(*converted));
            }
            return Jotter::JsonValue(std::move(object));
        }
        case Token::value_t::array: {
            Jotter::JsonArray array;
            array.reserve(token.size());
            for (const Token& element : token) {
                std::optional<Jotter::JsonValue> converted = Convert(element, depth + 1);
                if (!converted) return std::nullopt;
                array.push_back(std::move(*converted));
            }
            return Jotter::JsonValue(std::move(array));
        }
        case Token::value_t::string:
            return Jotter::JsonValue(token.get_ref<const std::string&>());
        case Token::value_t::boolean:
            return Jotter::JsonValue(token.get<bool>());
        case Token::value_t::number_integer:
            // Every whole number in range takes the 64-bit form, so a value written from an Int
            // does not come back as an Int.
            return Jotter::JsonValue(token.get<std::int64_t>());
        case Token::value_t::number_unsigned: {
            // Above the 64-bit signed range only a double holds the number.
            const auto number = token.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(INT64_MAX)) return Jotter::JsonValue(static_cast<double>(number));
            return Jotter::JsonValue(static_cast<std::int64_t>(number));
        }
        case Token::value_t::number_float:
            return Jotter::JsonValue(token.get<double>());
        default:
            return Jotter::JsonValue();
    }
}

std::string ValueText(const Jotter::JsonValue& value) {
    using Kind = Jotter::JsonValue::Kind;
    switch (value.GetKind()) {
        case Kind::Null:
            return "NULL";
        case Kind::Bool:
            return value.AsBool() ? "True" : "False";
        case Kind::Int:
            return System::Number::ToString(value.AsInt());
        case Kind::Long:
            return System::Number::ToString(value.AsLong());
        case Kind::Float:
            return System::Number::ToString(value.AsFloat());
        case Kind::Double:
            return System::Number::ToString(value.AsDouble());
        case Kind::String:
            return std::string(value.AsString());
        case Kind::Object:
            // Calls back into GetString, so nested maps unfold to any depth. The inner text keeps
            // its own trailing separator: a map "a" holding b = 1 gives "a: b: 1; ; ".
            return GetString(value.AsObject());
        case Kind::Array:
        case Kind::Custom:
            return Jotter::Json::Serialize(value);
    }
    return {};
}

}  // namespace

std::string ToJSON(const Jotter::JsonObject& map) {
    // Text that is not UTF-8 is written with replacement characters instead of failing.
    return ToToken(Jotter::JsonValue(map)).dump(2, ' ', false, Token::error_handler_t::replace);
}

std::string ToJSON(const std::optional<Jotter::JsonObject>& map) { return map ? ToJSON(*map) : std::string(); }

std::optional<Jotter::JsonObject> FromJSON(std::string_view json) {
    std::optional<Jotter::JsonValue> value = Deserealize(json);
    if (!value) return std::nullopt;
    // Valid JSON with another top level, such as a list, is refused here; failures inside
    // Deserealize were dealt with there and are not logged again.
    if (!value->IsObject()) {
        Engine::Debug::LogError(fmt::format("JsonHelper: the top level of the JSON text is {}, not an object",
                                            Jotter::ToString(value->GetKind())));
        return std::nullopt;
    }
    // The value is a local about to go away, so its map is moved out instead of copied.
    return std::move(value->AsObject());
}

std::optional<Jotter::JsonValue> Deserealize(std::string_view json) {
    // Checked before parsing because the parser would throw on blank text, and that would be
    // logged as an error.
    if (IsBlank(json)) return std::nullopt;
    Token token;
    try {
        token = Token::parse(json);
    } catch (const Token::exception& error) {
        Engine::Debug::LogError(fmt::format("JsonHelper: the text is not JSON: {}", error.what()));
        return std::nullopt;
    }
    return ToObject(token);
}

std::optional<Jotter::JsonValue> ToObject(const nlohmann::ordered_json& token) {
    std::optional<Jotter::JsonValue> value = Convert(token, 0);
    // Excess depth is the only reason Convert answers none, so this message fits every failure.
    if (!value) Engine::Debug::LogError(fmt::format("JsonHelper: the JSON nests deeper than {} levels", kMaxDepth));
    return value;
}

Jotter::JsonObject GetByKeys(const Jotter::JsonObject& map, std::span<const std::string> keys) {
    // The walk follows pointers into the caller's map, and only the map answered is copied. With
    // no keys, that is the whole input map.
    const Jotter::JsonObject* current = &map;
    std::string trail;
    for (const std::string& key : keys) {
        trail += key;
        trail += " -> ";
        const Jotter::JsonValue* value = current->Find(key);
        if (value == nullptr || !value->IsObject()) {
            Engine::Debug::LogError(fmt::format("Key not found: '{}'", trail));
            // A caller cannot tell this partial result from a full walk. For keys a and b with b
            // missing, the log shows "a -> b -> " and the map under a is answered.
            return *current;
        }
        current = &value->AsObject();
    }
    return *current;
}

// Entries follow the map's own order, and an empty map gives an empty text. Nothing is escaped, so
// the result is for reading, not for parsing back.
std::string GetString(const Jotter::JsonObject& map) {
    std::string text;
    for (const auto& [key, value] : map) {
        text += key;
        text += ": ";
        text += ValueText(value);
        text += "; ";
    }
    return text;
}

}  // namespace Tarv::JsonHelper
