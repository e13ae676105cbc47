#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/resources/JsonForms.h"
#include "engine/resources/SettingsReadContext.h"
#include "runtime/Type.h"

// Settings records whose fields are read one by one: a field that is absent or null keeps its
// default, and a field whose value cannot be read is logged with the file and the field's path
// and keeps its default too, while the rest of the record is read. Beside the record, in its
// namespace:
//   struct CakeLook { Engine::Vector3 offset; Engine::Color tint = Engine::Color::white; Flavour flavour{};
//                     Engine::AssetRef<Engine::Template> topping; std::vector<Layer> layers; };
//   CREAMLINE_SETTINGS_RECORD(CakeLook, offset, tint, flavour, topping, layers)
// Field values: booleans, numbers (an integer field takes a whole number inside its range, a float
// field a number inside the float range), texts, enumerations by member name (names from the type
// registry), lists, maps from text, the engine forms of JsonForms.h, asset references (AssetRef.h)
// and other settings records. Inside a list or map one bad element costs the whole field.
#define CREAMLINE_SETTINGS_RECORD(Type, ...)                                                      \
    inline void from_json(const nlohmann::json& creamline_settings_json, Type& creamline_settings_record) { \
        ::Engine::SettingsJson::RequireObject(creamline_settings_json);                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CREAMLINE_SETTINGS_FIELD, __VA_ARGS__))           \
    }
#define CREAMLINE_SETTINGS_FIELD(member) \
    ::Engine::SettingsJson::ReadField(creamline_settings_json, #member, creamline_settings_record.member);

namespace Engine::SettingsJson {

// Throws JsonFormError unless the value is an object.
void RequireObject(const nlohmann::json& json);
// The number of the enumeration member that the text names.
std::int64_t ReadEnumName(const nlohmann::json& json, const System::Type& type);
// A whole number from low to high (the unsigned limit used when high is above the signed range).
std::int64_t ReadSigned(const nlohmann::json& json, std::int64_t low, std::int64_t high, std::string_view type);
std::uint64_t ReadUnsigned(const nlohmann::json& json, std::uint64_t high, std::string_view type);
double ReadReal(const nlohmann::json& json, double limit, std::string_view type);
bool ReadBool(const nlohmann::json& json);
std::string ReadText(const nlohmann::json& json);
// Logs the problem of the field being read, with the note that it keeps its default.
void ReportKeptDefault(std::string_view problem);

template <class T>
struct IsList : std::false_type {};
template <class E, class A>
struct IsList<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class V, class C, class A>
struct IsTextMap<std::map<std::string, V, C, A>> : std::true_type {};

// Reads a value into `out`; throws on a value of the wrong shape (the field path then still
// holds the element at fault).
template <class T>
void Read(const nlohmann::json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(json);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadEnumName(json, System::TypeOf<T>()));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out = static_cast<T>(ReadSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                        fmt::format("{}-bit integer", sizeof(T) * 8)));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(
            ReadUnsigned(json, std::numeric_limits<T>::max(), fmt::format("{}-bit unsigned integer", sizeof(T) * 8)));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadReal(json, static_cast<double>(std::numeric_limits<T>::max()),
                                      fmt::format("{}-bit real number", sizeof(T) * 8)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = ReadText(json);
    } else if constexpr (IsList<T>::value) {
        if (!json.is_array()) {
            throw JsonFormError(fmt::format("a list is expected, not {}", json.type_name()));
        }
        T list;
        list.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            const std::size_t depth = SettingsReadContext::Depth();
            SettingsReadContext::PushIndex(i);
            typename T::value_type element{};
            Read(json[i], element);
            list.push_back(std::move(element));
            SettingsReadContext::Truncate(depth);
        }
        out = std::move(list);
    } else if constexpr (IsTextMap<T>::value) {
        RequireObject(json);
        T map;
        for (const auto& [key, member] : json.items()) {
            const std::size_t depth = SettingsReadContext::Depth();
            SettingsReadContext::PushMember(key);
            typename T::mapped_type value{};
            Read(member, value);
            map.insert_or_assign(key, std::move(value));
            SettingsReadContext::Truncate(depth);
        }
        out = std::move(map);
    } else {
        // engine forms, asset references, settings records: through their from_json
        json.get_to(out);
    }
}

// Reads the member `name` of a record into `field`, keeping the field's value when the member is
// absent or null, or cannot be read (logged).
template <class T>
void ReadField(const nlohmann::json& record, std::string_view name, T& field) {
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) {
        return;
    }
    const std::size_t depth = SettingsReadContext::Depth();
    SettingsReadContext::PushMember(name);
    try {
        T value = field;  // a nested record starts from the outer record's defaults
        Read(*it, value);
        field = std::move(value);
    } catch (const std::exception& error) {
        ReportKeptDefault(error.what());
    }
    SettingsReadContext::Truncate(depth);
}

}  // namespace Engine::SettingsJson
