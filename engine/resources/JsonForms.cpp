/*
 * Converts math values, keyframes and curves to and from JSON, reading strictly: an unfit value or
 * unknown member raises a JsonFormError that says what was expected. The fixed-size types go
 * through ReadMembers, which demands exactly the listed members, while keys and curves are read
 * member by member and may leave some out. Each reader assigns its target only once the whole
 * value has been read, so a failed read leaves the target as it was.
 */
#include "engine/resources/JsonForms.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Keyframe.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// A JSON number that a float holds: finite and inside the float range.
bool ToFloat(const Json& json, float& out) {
    if (!json.is_number()) {
        return false;
    }
    const double value = json.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused too. 1e39 lies
    // beyond the float maximum of about 3.4e38 and is refused here instead of overflowing in the
    // cast.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// A whole JSON number from `low` to `high`.
bool ToWhole(const Json& json, std::int64_t low, std::int64_t high, std::int64_t& out) {
    // Must come before the is_number_integer test, which is also true for unsigned numbers: a
    // value above the int64 range would turn negative if read as signed. `high` must not be
    // negative, since it is compared as unsigned.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(high)) {
            return false;
        }
        out = static_cast<std::int64_t>(value);
    } else if (json.is_number_integer()) {
        out = json.get<std::int64_t>();
    } else if (json.is_number_float()) {
        const double value = json.get<double>();
        // A number in float form counts when it has no fraction: 3.0 gives 3, while 3.5 is
        // refused. The range is tested before the cast because converting a double outside the
        // int64 range is undefined.
        if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high)) || value != std::trunc(value)) {
            return false;
        }
        out = static_cast<std::int64_t>(value);
    } else {
        return false;
    }
    // The signed branch has tested neither bound yet, so -1 for a 0..255 member is turned away
    // here.
    return out >= low && out <= high;
}

// Spells out the expected form for error messages: the names x and y with `what` as number give
// {"x":number,"y":number}.
template <std::size_t N>
std::string FormOf(std::string_view what, const std::array<const char*, N>& names) {
    std::string form = "{";
    for (std::size_t i = 0; i < N; ++i) {
        form += fmt::format("{}\"{}\":{}", i == 0 ? "" : ",", names[i], what);
    }
    return form + "}";
}

// The members of an object that has exactly `names`, each a number that `convert` accepts.
template <class T, std::size_t N, class Convert>
std::array<T, N> ReadMembers(const Json& json, std::string_view type, const std::array<const char*, N>& names,
                             std::string_view what, Convert&& convert) {
    // Only builds the error; each call site throws it. The form text is therefore put together
    // only when a read fails.
    auto wrong = [&](const std::string& detail) {
        return JsonFormError(fmt::format("a {} is {}; {}", type, FormOf(what, names), detail));
    };
    if (!json.is_object()) {
        throw wrong(fmt::format("got {}", ShownJson(json)));
    }
    std::array<T, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        auto it = json.find(names[i]);
        if (it == json.end()) {
            throw wrong(fmt::format("'{}' is missing", names[i]));
        }
        if (!convert(*it, values[i])) {
            throw wrong(fmt::format("'{}' is {}", names[i], ShownJson(*it)));
        }
    }
    // All N names have been found by now, so a different size means extra members. The scan looks
    // for the first one, to name it in the error.
    if (json.size() != N) {
        for (const auto& [key, member] : json.items()) {
            bool known = false;
            for (const char* name : names) {
                known = known || key == name;
            }
            if (!known) {
                throw wrong(fmt::format("it has no member '{}'", key));
            }
        }
    }
    return values;
}

template <std::size_t N>
std::array<float, N> ReadFloats(const Json& json, std::string_view type, const std::array<const char*, N>& names) {
    return ReadMembers<float>(json, type, names, "number", ToFloat);
}

// The tag is optional: a missing one passes, but one that is present must be exactly the expected
// text. The is_string test comes first because get_ref throws the library's own type error on any
// other kind of value.
void CheckTag(const Json& json, std::string_view tag) {
    auto it = json.find("__type");
    if (it != json.end() && !(it->is_string() && it->get_ref<const std::string&>() == tag)) {
        throw JsonFormError(fmt::format("\"__type\" names the form, \"{}\", not {}", tag, ShownJson(*it)));
    }
}

// A curve key's float: a number, or the text of a value JSON has no number for.
float KeyFloat(const Json& json, std::string_view member) {
    float value = 0;
    if (ToFloat(json, value)) {
        return value;
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        // These are the exact spellings KeyFloatJson writes, so such keys survive a round trip.
        // Any other text, and a number too large for a float, ends in the error below.
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    }
    throw JsonFormError(fmt::format("a curve key's '{}' is a number (or \"Infinity\", \"-Infinity\", \"NaN\"), not {}",
                                    member, ShownJson(json)));
}

Keyframe ReadKey(const Json& json) {
    if (!json.is_object()) {
        throw JsonFormError(fmt::format("a curve key is an object of its members, not {}", ShownJson(json)));
    }
    CheckTag(json, "Keyframe");
    // Members absent from the JSON keep the values of a default Keyframe. The loop's last branch
    // refuses unknown names, so a misspelt member is reported instead of quietly leaving its
    // default.
    Keyframe key;
    for (const auto& [name, member] : json.items()) {
        if (name == "__type") continue;
        if (name == "time") {
            key.time = KeyFloat(member, name);
        } else if (name == "value") {
            key.value = KeyFloat(member, name);
        } else if (name == "inTangent") {
            key.inTangent = KeyFloat(member, name);
        } else if (name == "outTangent") {
            key.outTangent = KeyFloat(member, name);
        } else if (name == "inWeight") {
            key.inWeight = KeyFloat(member, name);
        } else if (name == "outWeight") {
            key.outWeight = KeyFloat(member, name);
        } else if (name == "weightedMode") {
            std::int64_t mode = 0;
            // The cast to the enum checks nothing, so the value is limited to 0..3 first. 2.0 is
            // accepted as 2, while 1.5 and 4 are refused.
            if (!ToWhole(member, 0, 3, mode)) {
                throw JsonFormError(fmt::format("a curve key's 'weightedMode' is 0, 1, 2 or 3, not {}", ShownJson(member)));
            }
            key.weightedMode = static_cast<WeightedMode>(mode);
        } else {
            throw JsonFormError(fmt::format("a curve key has no member '{}'", name));
        }
    }
    return key;
}

// Left as numbers, NaN and the infinities would be dumped as null by the JSON library, and
// KeyFloat refuses null.
Json KeyFloatJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

}  // namespace

void from_json(const Json& json, Vector2& value) {
    // The order of the names fixes each value's index in the result, so it must match the order of
    // the constructor arguments. The same holds for the readers below.
    auto v = ReadFloats(json, "Vector2", std::array{"x", "y"});
    value = Vector2(v[0], v[1]);
}

void from_json(const Json& json, Vector3& value) {
    auto v = ReadFloats(json, "Vector3", std::array{"x", "y", "z"});
    value = Vector3(v[0], v[1], v[2]);
}

void from_json(const Json& json, Vector4& value) {
    auto v = ReadFloats(json, "Vector4", std::array{"x", "y", "z", "w"});
    value = Vector4(v[0], v[1], v[2], v[3]);
}

void from_json(const Json& json, Quaternion& value) {
    auto v = ReadFloats(json, "Quaternion", std::array{"x", "y", "z", "w"});
    value = Quaternion(v[0], v[1], v[2], v[3]);
}

void from_json(const Json& json, Color& value) {
    auto v = ReadFloats(json, "Color", std::array{"r", "g", "b", "a"});
    value = Color(v[0], v[1], v[2], v[3]);
}

void from_json(const Json& json, Color32& value) {
    // Channels are whole numbers here, unlike the floats of Color: 128 and 128.0 pass, while 0.5,
    // 256 and -1 are refused. This range check is what keeps the casts to uint8_t below from
    // losing anything.
    auto v = ReadMembers<std::int64_t>(json, "Color32", std::array{"r", "g", "b", "a"}, "0..255",
                                       [](const Json& member, std::int64_t& out) { return ToWhole(member, 0, 255, out); });
    value = Color32(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2]),
                    static_cast<std::uint8_t>(v[3]));
}

void from_json(const Json& json, Rect& value) {
    auto v = ReadFloats(json, "Rect", std::array{"x", "y", "width", "height"});
    value = Rect(v[0], v[1], v[2], v[3]);
}

void from_json(const Json& json, Keyframe& value) { value = ReadKey(json); }

void from_json(const Json& json, AnimationCurve& value) {
    if (!json.is_object()) {
        throw JsonFormError(fmt::format("an AnimationCurve is {{\"__type\":\"AnimationCurve\",\"keys\":[...]}}, not {}",
                                        ShownJson(json)));
    }
    CheckTag(json, "AnimationCurve");
    // An object without "keys" passes and yields this default curve.
    AnimationCurve curve;
    for (const auto& [name, member] : json.items()) {
        if (name == "__type") continue;
        if (name != "keys") {
            throw JsonFormError(fmt::format("an AnimationCurve has no member '{}'", name));
        }
        if (!member.is_array()) {
            throw JsonFormError(fmt::format("an AnimationCurve's \"keys\" is an array of keys, not {}", ShownJson(member)));
        }
        for (std::size_t i = 0; i < member.size(); ++i) {
            try {
                curve.AddKey(ReadKey(member[i]));
            } catch (const JsonFormError& error) {
                // Puts the key's position, counted from 0, before the message, so trouble in the
                // third key reads "key 2: ...".
                throw JsonFormError(fmt::format("key {}: {}", i, error.what()));
            }
        }
    }
    value = std::move(curve);
}

void to_json(Json& json, const Vector2& value) { json = {{"x", value.x}, {"y", value.y}}; }

void to_json(Json& json, const Vector3& value) { json = {{"x", value.x}, {"y", value.y}, {"z", value.z}}; }

void to_json(Json& json, const Vector4& value) {
    json = {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}};
}

void to_json(Json& json, const Quaternion& value) {
    json = {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}};
}

void to_json(Json& json, const Color& value) { json = {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}}; }

void to_json(Json& json, const Color32& value) {
    json = {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}};
}

void to_json(Json& json, const Rect& value) {
    json = {{"x", value.x}, {"y", value.y}, {"width", value.width}, {"height", value.height}};
}

void to_json(Json& json, const Keyframe& value) {
    json = {{"inTangent", KeyFloatJson(value.inTangent)},
            {"outTangent", KeyFloatJson(value.outTangent)},
            {"inWeight", KeyFloatJson(value.inWeight)},
            {"outWeight", KeyFloatJson(value.outWeight)},
            {"weightedMode", static_cast<int>(value.weightedMode)},
            {"time", KeyFloatJson(value.time)},
            {"value", KeyFloatJson(value.value)}};
}

void to_json(Json& json, const AnimationCurve& value) {
    Json keys = Json::array();
    for (const Keyframe& key : value.keys()) {
        // Converted implicitly by the Keyframe to_json above, so keys are written without a tag
        // and non-finite values come out as texts.
        keys.push_back(key);
    }
    json = {{"__type", "AnimationCurve"}, {"keys", std::move(keys)}};
}

std::string ShownJson(const nlohmann::json& json) {
    // Compact output on one line. The replace handler puts a substitute character in place of
    // invalid UTF-8; the default handler would throw there, and the message being built would be
    // lost.
    std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Keeps messages short: a text of 60 bytes is shown whole, while one of 61 is cut to 57 and
    // three dots, again 60 in all.
    if (text.size() > 60) {
        text.resize(57);
        text.append("...");
    }
    return text;
}

}  // namespace Engine
