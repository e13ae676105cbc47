#pragma once

#include "framework/periphery/serialization/JsonConverter.h"

namespace Modules::Atrium::Serialization {

// The engine's float colour (Engine::Color) and 32-bit colour (Engine::Color32) as
// {"a":n,"r":n,"g":n,"b":n}, each channel a single-precision fraction (a 32-bit colour's bytes
// divided by 255); none as null. Read: the float colour takes "r", "g", "b" and "a" as they are,
// null giving all zeros; the 32-bit colour takes the same fractions times 255, rounded, so what
// was written reads back unchanged. A member missing or not a number throws
// JsonSerializationException. Stateless.
class ColorConverter final : public JsonConverter {
public:
    bool CanConvert(const System::Type& type) const override;
    nlohmann::ordered_json WriteJson(const System::Type::Erased& value, const System::Type& type,
                                     const JsonSerializer& serializer) const override;
    System::Type::Erased ReadJson(const nlohmann::ordered_json& token, const System::Type& type,
                                  const JsonSerializer& serializer) const override;
};

}  // namespace Modules::Atrium::Serialization
