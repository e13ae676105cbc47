#pragma once

#include <stdexcept>

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct Color32;
struct Rect;
struct Keyframe;
class AnimationCurve;

// The JSON forms of engine values in settings assets, as the engine writes them (see
// assets/README.md). nlohmann-json finds these through argument-dependent lookup, so a settings
// record with such a field reads it once this header is included:
//   Vector2 {"x":n,"y":n}            Vector3 {"x":n,"y":n,"z":n}     Vector4 {"x":n,"y":n,"z":n,"w":n}
//   Quaternion {"x":n,"y":n,"z":n,"w":n}   Color {"r":n,"g":n,"b":n,"a":n}
//   Color32 {"r":b,"g":b,"b":b,"a":b} (whole numbers 0..255)   Rect {"x":n,"y":n,"width":n,"height":n}
//   Keyframe {"inTangent","outTangent","inWeight","outWeight","weightedMode","time","value"}
//   AnimationCurve {"__type":"AnimationCurve","keys":[key, ...]}
// Every member of the plain values is required and nothing else may stand beside them. A curve
// key's members are each optional (the key's defaults), its floats may be the texts "Infinity",
// "-Infinity" and "NaN", and its weightedMode is 0 to 3; a "__type" member, when there, must
// name the form. A value of another shape throws JsonFormError saying what the form is. The
// to_json side writes the same forms (a curve key's non-finite floats as those texts).
class JsonFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON value as an error message shows it: compact, cut to 60 characters.
std::string ShownJson(const nlohmann::json& json);

void from_json(const nlohmann::json& json, Vector2& value);
void from_json(const nlohmann::json& json, Vector3& value);
void from_json(const nlohmann::json& json, Vector4& value);
void from_json(const nlohmann::json& json, Quaternion& value);
void from_json(const nlohmann::json& json, Color& value);
void from_json(const nlohmann::json& json, Color32& value);
void from_json(const nlohmann::json& json, Rect& value);
void from_json(const nlohmann::json& json, Keyframe& value);
void from_json(const nlohmann::json& json, AnimationCurve& value);

void to_json(nlohmann::json& json, const Vector2& value);
void to_json(nlohmann::json& json, const Vector3& value);
void to_json(nlohmann::json& json, const Vector4& value);
void to_json(nlohmann::json& json, const Quaternion& value);
void to_json(nlohmann::json& json, const Color& value);
void to_json(nlohmann::json& json, const Color32& value);
void to_json(nlohmann::json& json, const Rect& value);
void to_json(nlohmann::json& json, const Keyframe& value);
void to_json(nlohmann::json& json, const AnimationCurve& value);

}  // namespace Engine
