#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/core/json/JsonValue.h"
#include "runtime/Box.h"
#include "runtime/Object.h"
#include "runtime/Type.h"

// Typed reading of values out of JSON maps (as JsonHelper reads them) and out of the argument
// arrays of the message bus. A missing map, key or argument, or a value of another kind, answers
// the caller's default (with a warning for maps); nothing throws. Main thread only.
namespace Tarv::ExtensionsBase {

namespace Detail {
// The value under the key; null after the warning "Dictionary is null! '<key>'" or "Key was not
// found '<key>'".
const Jotter::JsonValue* FindForExtract(const Jotter::JsonObject* map, std::string_view key);
// Warns that the value under the key cannot be read as `wanted`.
void WarnMismatch(std::string_view key, const System::Type& wanted, const Jotter::JsonValue& value);
// A whole number inside [low, high] from an integer, or from a double without fraction.
bool ToInteger(const Jotter::JsonValue& value, std::int64_t low, std::int64_t high, std::int64_t& out);
bool ToReal(const Jotter::JsonValue& value, double limit, double& out);
// An enumeration member by name in any letter case, or by number (as text or a number).
bool ToEnum(const Jotter::JsonValue& value, const System::Type& type, std::int64_t& out);
}  // namespace Detail

// The value under `key` as an M: a bool, an integer or floating type (any number kind that fits,
// a double only when whole for integers), an enumeration (its member name in any letter case, or
// its number), a string, a JSON object, array or value. A null value is the empty M for strings,
// objects, arrays and values; anything else that does not fit warns and answers defaultValue.
template <class M>
M Extract(const Jotter::JsonObject* map, std::string_view key, M defaultValue) {
    const Jotter::JsonValue* value = Detail::FindForExtract(map, key);
    if (value == nullptr) return defaultValue;
    if constexpr (std::is_same_v<M, Jotter::JsonValue>) {
        return *value;
    } else if constexpr (std::is_same_v<M, bool>) {
        if (value->IsBool()) return value->AsBool();
    } else if constexpr (std::is_enum_v<M>) {
        std::int64_t number = 0;
        if (Detail::ToEnum(*value, System::TypeOf<M>(), number)) return static_cast<M>(number);
    } else if constexpr (std::is_integral_v<M>) {
        static_assert(sizeof(M) <= sizeof(std::int64_t) && !(std::is_unsigned_v<M> && sizeof(M) == 8),
                      "Extract reads integers that fit a 64-bit signed number");
        std::int64_t number = 0;
        if (Detail::ToInteger(*value, std::numeric_limits<M>::min(), std::numeric_limits<M>::max(), number))
            return static_cast<M>(number);
    } else if constexpr (std::is_floating_point_v<M>) {
        double number = 0;
        if (Detail::ToReal(*value, static_cast<double>(std::numeric_limits<M>::max()), number))
            return static_cast<M>(number);
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (value->IsString()) return std::string(value->AsString());
        if (value->IsNull()) return {};
    } else if constexpr (std::is_same_v<M, Jotter::JsonObject>) {
        if (value->IsObject()) return value->AsObject();
        if (value->IsNull()) return {};
    } else if constexpr (std::is_same_v<M, Jotter::JsonArray>) {
        if (value->IsArray()) return value->AsArray();
        if (value->IsNull()) return {};
    } else {
        static_assert(std::is_same_v<M, void>, "Extract reads JSON values, numbers, enumerations and texts");
    }
    Detail::WarnMismatch(key, System::TypeOf<M>(), *value);
    return defaultValue;
}

template <class M>
M Extract(const Jotter::JsonObject& map, std::string_view key, M defaultValue) {
    return Extract<M>(&map, key, std::move(defaultValue));
}

template <class M>
M Extract(const std::optional<Jotter::JsonObject>& map, std::string_view key, M defaultValue) {
    return Extract<M>(map ? &*map : nullptr, key, std::move(defaultValue));
}

// The value under `key` as a double: a text is read as an invariant number (also one written in
// another culture; 0 when it is none), numbers are converted, a bool is 1 or 0, null is 0. No map
// is the error "Dictionary is null! '<key>'", a missing key the warning "Key was not found
// '<key>'", an object or array a warning; each answers 0.
double ExtractNumber(const Jotter::JsonObject* map, std::string_view key);
double ExtractNumber(const Jotter::JsonObject& map, std::string_view key);
double ExtractNumber(const std::optional<Jotter::JsonObject>& map, std::string_view key);

// What Get<M> answers: the object for classes held as objects, else the value.
template <class M>
using ParameterOf = std::conditional_t<std::is_polymorphic_v<M>, std::shared_ptr<M>, M>;

// The argument with that zero-based index among the arguments that are an M (an object of M or
// of a class derived from it; a boxed value of exactly M), skipping absent ones and any other
// kind. The empty M (none, false, 0) when there is no such argument.
template <class M>
ParameterOf<M> Get(std::span<const std::shared_ptr<System::Object>> parameters, int index) {
    if (index < 0) return {};
    int seen = 0;
    for (const std::shared_ptr<System::Object>& entry : parameters) {
        if (!entry) continue;
        if constexpr (std::is_polymorphic_v<M>) {
            if (std::shared_ptr<M> found = std::dynamic_pointer_cast<M>(entry)) {
                if (seen++ == index) return found;
            }
        } else {
            if (const auto* found = System::TryUnbox<M>(entry)) {
                if (seen++ == index) return static_cast<M>(*found);
            }
        }
    }
    return {};
}

}  // namespace Tarv::ExtensionsBase
