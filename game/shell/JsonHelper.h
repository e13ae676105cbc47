#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/json/JsonValue.h"
#include "runtime/Number.h"
#include "runtime/Type.h"

// Conversions between JSON text and plain maps, lists and values (Jotter::JsonObject,
// JsonArray, JsonValue): objects keep their member order, whole numbers become 64-bit integers,
// other numbers doubles. Text that cannot be read is logged as an error and answers none;
// nothing throws. Used by the file store, the level record and the analytics log. Main thread
// only (no shared state).
namespace Tarv::JsonHelper {

// The map as indented JSON; "" for no map.
std::string ToJSON(const Jotter::JsonObject& map);
std::string ToJSON(const std::optional<Jotter::JsonObject>& map);

// Any other map: keys written as text (texts as they are, numbers invariant, enumerations by
// member name), values as JSON values.
template <class Map>
requires requires { typename Map::key_type; typename Map::mapped_type; } &&
         std::constructible_from<Jotter::JsonValue, const typename Map::mapped_type&>
std::string ToJSON(const Map& map) {
    using Key = typename Map::key_type;
    Jotter::JsonObject object;
    for (const auto& [key, value] : map) {
        std::string text;
        if constexpr (std::is_convertible_v<const Key&, std::string_view>) {
            text = std::string(std::string_view(key));
        } else if constexpr (std::is_enum_v<Key>) {
            const auto number = static_cast<std::int64_t>(key);
            const std::string* name = System::TypeOf<Key>().GetEnumName(number);
            text = name != nullptr ? *name : System::Number::ToString(number);
        } else {
            text = System::Number::ToString(key);
        }
        object.Set(std::move(text), Jotter::JsonValue(value));
    }
    return ToJSON(object);
}

// The text as a map; none (with the error logged) unless it holds a JSON object at the top.
// Empty text is none without an error.
std::optional<Jotter::JsonObject> FromJSON(std::string_view json);

// The text as any JSON value; none (with the error logged) when it is not JSON or nests deeper
// than kMaxDepth. Empty text is none without an error.
std::optional<Jotter::JsonValue> Deserealize(std::string_view json);
inline constexpr int kMaxDepth = 256;

// The parsed token as a plain value: objects become maps in member order, arrays lists, whole
// numbers 64-bit integers, other numbers doubles. Deeper than kMaxDepth: none, logged.
std::optional<Jotter::JsonValue> ToObject(const nlohmann::ordered_json& token);

// Walks nested maps key by key and answers the map under the last key. A key that is missing,
// or whose value is no map, is logged as "Key not found: '<trail>'" (each key seen followed by
// " -> ") and the map reached so far is answered.
Jotter::JsonObject GetByKeys(const Jotter::JsonObject& map, std::span<const std::string> keys);

// One-line debug text: "key: value; " per entry; a nested map is written the same way, null is
// "NULL", a list is its compact JSON.
std::string GetString(const Jotter::JsonObject& map);

}  // namespace Tarv::JsonHelper
