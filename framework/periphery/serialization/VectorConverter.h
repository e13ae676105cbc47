#pragma once

#include "framework/periphery/serialization/JsonConverter.h"

namespace Modules::Atrium::Serialization {

// The engine's 2-, 3- and 4-component float vectors as {"x","y"[,"z"[,"w"]]}, each a
// single-precision number; none as null. Each size is converted only while its flag is on (all
// three by default). Read: null gives the zero vector; a member missing or not a number throws
// JsonSerializationException.
class VectorConverter final : public JsonConverter {
public:
    VectorConverter() = default;
    VectorConverter(bool enableVector2, bool enableVector3, bool enableVector4);

    // The engine's vector types.
    static const System::Type& V2();
    static const System::Type& V3();
    static const System::Type& V4();

    bool EnableVector2 = true;
    bool EnableVector3 = true;
    bool EnableVector4 = true;

    bool CanConvert(const System::Type& type) const override;
    nlohmann::ordered_json WriteJson(const System::Type::Erased& value, const System::Type& type,
                                     const JsonSerializer& serializer) const override;
    System::Type::Erased ReadJson(const nlohmann::ordered_json& token, const System::Type& type,
                                  const JsonSerializer& serializer) const override;
};

}  // namespace Modules::Atrium::Serialization
