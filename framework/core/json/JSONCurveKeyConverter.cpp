/*
 * Converts one curve key to a JSON object and back, with static Write and Read doing the work for
 * both the virtual methods and the curve converter. Non-finite floats travel as texts. On reading,
 * an absent field keeps the default of a fresh Keyframe, an unknown weighted mode is reported and
 * defaulted, and a text that is no number throws.
 */
#include "framework/core/json/JSONCurveKeyConverter.h"

#include <cmath>

#include "engine/math/Keyframe.h"
#include "runtime/Exceptions.h"
#include "runtime/Number.h"

namespace Jotter {

namespace {

JsonValue WriteFloat(float v) {
    if (std::isfinite(v)) return JsonValue(v);
    // NaN must be tested before the sign: NaN > 0 is false, so it would be written as "-Infinity".
    if (std::isnan(v)) return JsonValue("NaN");
    return JsonValue(v > 0 ? "Infinity" : "-Infinity");
}

float ReadFloat(const JsonValue& v, float fallback) {
    if (v.IsNumber()) return static_cast<float>(v.ToDouble());
    if (v.IsString()) {
        // Numbers in quotes are read here as well as the non-finite texts that WriteFloat
        // produces.
        float f = 0;
        if (System::Number::TryParseFloat(v.AsString(), f)) return f;
        throw System::FormatException("A curve key holds a text that is no number.");
    }
    // Null, or a value that is neither number nor text, leaves the field at its default.
    return fallback;
}

// The weighted mode's number; anything but a member's number keeps `fallback` and is told.
Engine::WeightedMode ReadWeightedMode(const JsonValue& v, Engine::WeightedMode fallback, std::string* problem) {
    if (v.IsNull()) return fallback;
    // The mode is compared as a float, so 2.5 matches no member instead of being cut to 2.
    const float number = ReadFloat(v, static_cast<float>(fallback));
    for (auto mode : {Engine::WeightedMode::None, Engine::WeightedMode::In, Engine::WeightedMode::Out,
                      Engine::WeightedMode::Both}) {
        if (number == static_cast<float>(mode)) return mode;
    }
    // Only the first problem is kept, since one text may serve all the keys of a curve;
    // Deserialize passes no text at all.
    if (problem != nullptr && problem->empty()) {
        *problem = "a curve key's weightedMode " + System::Number::ToString(number) +
                   " is no weighted mode (0 to 3); it keeps its default";
    }
    return fallback;
}

}  // namespace

bool JSONCurveKeyConverter::IsCanBeDeserialized(std::string_view type) const { return type == "Keyframe"; }

bool JSONCurveKeyConverter::IsCanBeDeserialized(std::type_index type) const {
    return type == std::type_index(typeid(Engine::Keyframe));
}

JsonValue JSONCurveKeyConverter::Write(const Engine::Keyframe& key) {
    // Carries no "__type", so JSONParser leaves a key as a plain object for the curve converter to
    // read.
    JsonObject map;
    map.Append("inTangent", WriteFloat(key.inTangent));
    map.Append("outTangent", WriteFloat(key.outTangent));
    map.Append("inWeight", WriteFloat(key.inWeight));
    map.Append("outWeight", WriteFloat(key.outWeight));
    map.Append("weightedMode", JsonValue(static_cast<int>(key.weightedMode)));
    map.Append("time", WriteFloat(key.time));
    map.Append("value", WriteFloat(key.value));
    return JsonValue(std::move(map));
}

Engine::Keyframe JSONCurveKeyConverter::Read(const JsonValue& obj, std::string* problem) {
    if (!obj.IsObject()) throw System::FormatException("A curve key is not an object.");
    // The fresh key supplies the fallback for each field below.
    Engine::Keyframe key;
    key.inTangent = ReadFloat(obj["inTangent"], key.inTangent);
    key.outTangent = ReadFloat(obj["outTangent"], key.outTangent);
    key.inWeight = ReadFloat(obj["inWeight"], key.inWeight);
    key.outWeight = ReadFloat(obj["outWeight"], key.outWeight);
    key.weightedMode = ReadWeightedMode(obj["weightedMode"], key.weightedMode, problem);
    key.time = ReadFloat(obj["time"], key.time);
    key.value = ReadFloat(obj["value"], key.value);
    return key;
}

JsonValue JSONCurveKeyConverter::Serialize(const std::any& obj) const {
    return Write(std::any_cast<const Engine::Keyframe&>(obj));
}

// Without a problem text, a bad weightedMode falls back to its default silently.
std::any JSONCurveKeyConverter::Deserialize(const JsonValue& obj) const { return Read(obj); }

std::any JSONCurveKeyConverter::Rebuild(const JsonValue& obj, std::string& problem) const { return Read(obj, &problem); }

}  // namespace Jotter
