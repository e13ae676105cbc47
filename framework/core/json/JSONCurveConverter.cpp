/*
 * Turns an animation curve into a tagged JSON object and back. The curve level handles only the
 * tag and the array; each key goes through JSONCurveKeyConverter's static Write and Read.
 * Deserialize is Rebuild with the reported problem thrown away.
 */
#include "framework/core/json/JSONCurveConverter.h"

#include "engine/math/AnimationCurve.h"
#include "framework/core/json/JSONCurveKeyConverter.h"
#include "runtime/Exceptions.h"

namespace Jotter {

bool JSONCurveConverter::IsCanBeDeserialized(std::string_view type) const { return type == "AnimationCurve"; }

bool JSONCurveConverter::IsCanBeDeserialized(std::type_index type) const {
    return type == std::type_index(typeid(Engine::AnimationCurve));
}

JsonValue JSONCurveConverter::Serialize(const std::any& obj) const {
    // The any must hold an AnimationCurve itself; another type makes any_cast throw.
    const auto& curve = std::any_cast<const Engine::AnimationCurve&>(obj);
    JsonArray keys;
    keys.reserve(curve.keys().size());
    for (const auto& key : curve.keys()) keys.push_back(JSONCurveKeyConverter::Write(key));
    JsonObject map;
    // JSONParser looks up the converter by this tag, so it must match the name tested in
    // IsCanBeDeserialized.
    map.Append("__type", "AnimationCurve");
    map.Append("keys", JsonValue(std::move(keys)));
    return JsonValue(std::move(map));
}

std::any JSONCurveConverter::Deserialize(const JsonValue& obj) const {
    std::string problem;
    return Rebuild(obj, problem);
}

std::any JSONCurveConverter::Rebuild(const JsonValue& obj, std::string& problem) const {
    Engine::AnimationCurve curve;
    const JsonValue& keys = obj["keys"];
    if (keys.IsArray()) {
        // All keys share one problem text, and the first bad weightedMode found is the one kept.
        for (const JsonValue& key : keys.AsArray()) curve.AddKey(JSONCurveKeyConverter::Read(key, &problem));
    } else if (!keys.IsNull()) {
        throw System::FormatException("The curve's \"keys\" is not an array.");
    }
    return curve;
}

}  // namespace Jotter
