#include "framework/periphery/serialization/VectorConverter.h"

#include <memory>
#include <typeinfo>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "framework/periphery/serialization/JsonSerializer.h"

namespace Modules::Atrium::Serialization {
namespace {

using Json = nlohmann::ordered_json;

// How many components the type has (2, 3, 4), or 0 for another type.
int SizeOf(const System::Type& type) {
    const std::type_info* info = type.CppType();
    if (info == nullptr) return 0;
    if (*info == typeid(Engine::Vector2)) return 2;
    if (*info == typeid(Engine::Vector3)) return 3;
    if (*info == typeid(Engine::Vector4)) return 4;
    return 0;
}

float Component(const Json& token, const char* name) {
    return token.is_null() ? 0.0f : JsonSerializer::ReadSingle(token, name);
}

}  // namespace

VectorConverter::VectorConverter(bool enableVector2, bool enableVector3, bool enableVector4)
    : EnableVector2(enableVector2), EnableVector3(enableVector3), EnableVector4(enableVector4) {}

const System::Type& VectorConverter::V2() { return System::TypeOf<Engine::Vector2>(); }
const System::Type& VectorConverter::V3() { return System::TypeOf<Engine::Vector3>(); }
const System::Type& VectorConverter::V4() { return System::TypeOf<Engine::Vector4>(); }

bool VectorConverter::CanConvert(const System::Type& type) const {
    switch (SizeOf(type)) {
        case 2: return EnableVector2;
        case 3: return EnableVector3;
        case 4: return EnableVector4;
        default: return false;
    }
}

Json VectorConverter::WriteJson(const System::Type::Erased& value, const System::Type& type,
                                const JsonSerializer&) const {
    if (!value) return nullptr;
    Json object = Json::object();
    switch (SizeOf(type)) {
        case 2: {
            const auto& v = *static_cast<const Engine::Vector2*>(value.get());
            object["x"] = JsonSerializer::SingleToken(v.x);
            object["y"] = JsonSerializer::SingleToken(v.y);
            break;
        }
        case 3: {
            const auto& v = *static_cast<const Engine::Vector3*>(value.get());
            object["x"] = JsonSerializer::SingleToken(v.x);
            object["y"] = JsonSerializer::SingleToken(v.y);
            object["z"] = JsonSerializer::SingleToken(v.z);
            break;
        }
        default: {
            const auto& v = *static_cast<const Engine::Vector4*>(value.get());
            object["x"] = JsonSerializer::SingleToken(v.x);
            object["y"] = JsonSerializer::SingleToken(v.y);
            object["z"] = JsonSerializer::SingleToken(v.z);
            object["w"] = JsonSerializer::SingleToken(v.w);
            break;
        }
    }
    return object;
}

System::Type::Erased VectorConverter::ReadJson(const Json& token, const System::Type& type,
                                               const JsonSerializer&) const {
    switch (SizeOf(type)) {
        case 2: return std::make_shared<Engine::Vector2>(Component(token, "x"), Component(token, "y"));
        case 3:
            return std::make_shared<Engine::Vector3>(Component(token, "x"), Component(token, "y"), Component(token, "z"));
        default:
            return std::make_shared<Engine::Vector4>(Component(token, "x"), Component(token, "y"), Component(token, "z"),
                                                     Component(token, "w"));
    }
}

}  // namespace Modules::Atrium::Serialization
