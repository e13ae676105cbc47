/*
 * Holds the untyped and run-time-typed entry points for reading and writing, and the lookup of
 * converters. Each reading uses its own parser, logs the first problem noted, and gives null if
 * the parser stopped. Converters live in one registry, built on first use and constant afterwards,
 * with one map by C++ type and one by tag.
 */
#include "framework/core/json/Json.h"

#include "engine/Debug.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Keyframe.h"
#include "framework/core/json/JSONCurveConverter.h"
#include "framework/core/json/JSONCurveKeyConverter.h"
#include "framework/core/json/JSONDateTimeConverter.h"
#include "runtime/DateTime.h"

namespace Jotter {

namespace {

struct Registry {
    Json::ConverterMap byType;
    Json::TagConverterMap byTag;

    Registry() {
        Add(typeid(System::DateTime), "DateTime", std::make_shared<JSONDateTimeConverter>());
        Add(typeid(Engine::AnimationCurve), "AnimationCurve", std::make_shared<JSONCurveConverter>());
        Add(typeid(Engine::Keyframe), "Keyframe", std::make_shared<JSONCurveKeyConverter>());
    }

    // Both maps share one converter object. It is copied into the first and moved into the second,
    // so the order matters; emplace keeps the earlier entry if a key comes twice.
    void Add(std::type_index type, std::string tag, std::shared_ptr<const JSONCustomConverter> converter) {
        byType.emplace(type, converter);
        byTag.emplace(std::move(tag), std::move(converter));
    }
};

const Registry& TheRegistry() {
    // A local static is initialised once, even with several threads calling.
    static const Registry registry;
    return registry;
}

}  // namespace

const JSONCustomConverter* FindConverterByType(std::type_index type) { return Json::FindConverter(type); }

JsonValue Json::Deserialize(std::string_view json) {
    JSONParser parser(json);
    JsonValue value = parser.ParseValue();
    if (parser.HasError()) LogProblem(parser.Error());
    // A merely noted problem still returns the value read; only a stopped reading discards it.
    if (parser.Failed()) return JsonValue();
    return value;
}

System::Type::Erased Json::Deserialize(std::string_view json, const System::Type& type) {
    JSONParser parser(json);
    ReadResult result = ReadResult::Null;
    System::Type::Erased value = ReadErased(parser, parser.NextToken(), type, result);
    if (parser.HasError()) LogProblem(parser.Error());
    // Null and a mismatch both end here as nullptr.
    if (parser.Failed() || result != ReadResult::Value) return nullptr;
    return value;
}

std::string Json::Serialize(const System::Type::Erased& value, const System::Type& type) {
    JSONSerializer serializer;
    WriteErased(serializer, value, type);
    // A member is not moved implicitly on return, so std::move saves copying the text.
    return std::move(serializer.builder);
}

const Json::ConverterMap& Json::JsonConverters() { return TheRegistry().byType; }
const Json::TagConverterMap& Json::JsonConvertersString() { return TheRegistry().byTag; }

const JSONCustomConverter* Json::FindConverter(std::type_index type) {
    const auto& map = TheRegistry().byType;
    auto it = map.find(type);
    // The registry keeps ownership; callers must not delete the pointer.
    return it == map.end() ? nullptr : it->second.get();
}

const JSONCustomConverter* Json::FindConverter(std::string_view tag) {
    const auto& map = TheRegistry().byTag;
    // The map's std::less<> compares a string_view directly, without building a std::string.
    auto it = map.find(tag);
    return it == map.end() ? nullptr : it->second.get();
}

void Json::LogProblem(const std::string& problem) { Engine::Debug::LogError("Jotter: malformed JSON: " + problem); }

}  // namespace Jotter
