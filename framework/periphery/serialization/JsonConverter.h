#pragma once

#include <nlohmann/json.hpp>

#include "runtime/Type.h"

namespace Modules::Atrium::Serialization {

class JsonSerializer;

// Writes and reads the values of some types in a form of its own. The serializer asks its
// converters, in the order of its settings, before its own rules, for the value itself and for
// every member and element inside it. Values are erased as the type registry holds them.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;

    virtual bool CanConvert(const System::Type& type) const = 0;
    virtual nlohmann::ordered_json WriteJson(const System::Type::Erased& value, const System::Type& type,
                                             const JsonSerializer& serializer) const = 0;
    virtual System::Type::Erased ReadJson(const nlohmann::ordered_json& token, const System::Type& type,
                                          const JsonSerializer& serializer) const = 0;
};

}  // namespace Modules::Atrium::Serialization
