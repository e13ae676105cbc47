#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/periphery/serialization/JsonSerializerSettings.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Serialization {

// The platform's JSON serializer: values of registered types to JSON tokens (insertion-ordered
// nlohmann::ordered_json) and back, through the type registry. Values are erased as the registry
// holds them (a null pointer for none).
//
// Forms: null for none; bool; integers as numbers (read back with a range check); float as the
// number of its shortest text (0.1f as 0.1) and double as itself; string; an enumeration as its
// number (a member name is read too); a list as an array; a dictionary as an object whose keys
// are the keys' text (strings, integers, enumeration member names); `object` as the value the box
// or object holds (read back: null, bool, integer, double or string); any other class or struct
// as an object of its public instance fields in registration order, null fields written as null,
// unknown members skipped when read. Converters of the settings come first. A token of the wrong
// shape, a number out of range, or a type without a default constructor to read into throws
// JsonSerializationException. Stateless once made: any thread may use it.
class JsonSerializer {
public:
    using Json = nlohmann::ordered_json;

    explicit JsonSerializer(std::shared_ptr<const JsonSerializerSettings> settings);
    static std::shared_ptr<JsonSerializer> Create(std::shared_ptr<const JsonSerializerSettings> settings);

    const JsonSerializerSettings& Settings() const noexcept { return *settings_; }

    Json ToToken(const System::Type::Erased& value, const System::Type& type) const;
    System::Type::Erased FromToken(const Json& token, const System::Type& type) const;

    // Helpers for converters. A float as the number of its shortest text.
    static Json SingleToken(float value);
    // The member `name` of an object token as a float; JsonSerializationException when it is
    // missing or not a number. Doubles beyond the float range read as infinities.
    static float ReadSingle(const Json& object, std::string_view name);

private:
    // `existing` is the value the member holds now (filled instead of replaced unless Replace).
    System::Type::Erased Read(const Json& token, const System::Type& type, const System::Type::Erased& existing) const;
    const JsonConverter* ConverterFor(const System::Type& type) const;

    std::shared_ptr<const JsonSerializerSettings> settings_;
};

}  // namespace Modules::Atrium::Serialization
