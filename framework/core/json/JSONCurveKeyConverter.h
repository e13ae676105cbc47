#pragma once

#include "framework/core/json/JSONCustomConverter.h"

namespace Engine {
struct Keyframe;
}

namespace Jotter {

// One curve key as {"inTangent","outTangent","inWeight","outWeight","weightedMode","time","value"}.
// A step key's infinite tangent is written as the text "Infinity" (or "-Infinity", "NaN"),
// since JSON has no such number, and read back from it.
class JSONCurveKeyConverter : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view type) const override;
    bool IsCanBeDeserialized(std::type_index type) const override;
    JsonValue Serialize(const std::any& obj) const override;
    std::any Deserialize(const JsonValue& obj) const override;
    std::any Rebuild(const JsonValue& obj, std::string& problem) const override;

    static JsonValue Write(const Engine::Keyframe& key);
    // A weightedMode that is no member's number keeps the default (None), told in *problem.
    static Engine::Keyframe Read(const JsonValue& obj, std::string* problem = nullptr);
};

}  // namespace Jotter
