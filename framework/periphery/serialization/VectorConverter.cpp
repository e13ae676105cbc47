/*
 * Converts engine vectors to and from JSON by first reducing the runtime type to a component
 * count. SizeOf supplies that count, CanConvert checks it against the flags, and WriteJson and
 * ReadJson use it to pick the C++ class for the Write and Read templates. Those two do not look at
 * the flags and treat every count other than 2 or 3 as a Vector4, so CanConvert must have accepted
 * the type before either is called.
 */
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
    // A type with no C++ type info counts as no vector, so CanConvert refuses it.
    if (info == nullptr) return 0;
    if (*info == typeid(Engine::Vector2)) return 2;
    if (*info == typeid(Engine::Vector3)) return 3;
    if (*info == typeid(Engine::Vector4)) return 4;
    return 0;
}

// The position of a name is the component index; a size of 2 uses only x and y.
constexpr const char* kNames[] = {"x", "y", "z", "w"};

template <class V>
Json Write(const V& vector, int size) {
    Json object = Json::object();
    // An ordered_json object keeps insertion order, so a Vector3 of 1, 2, 3 is written as x, y, z
    // in that order.
    for (int i = 0; i < size; ++i) object[kNames[i]] = JsonSerializer::SingleToken(vector[i]);
    return object;
}

template <class V>
System::Type::Erased Read(const Json& token, int size) {
    auto vector = std::make_shared<V>();
    if (!token.is_null())
        for (int i = 0; i < size; ++i) (*vector)[i] = JsonSerializer::ReadSingle(token, kNames[i]);
    return vector;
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
    switch (SizeOf(type)) {
        // The cast is unchecked: `type` must describe the object that `value` really holds.
        case 2: return Write(*static_cast<const Engine::Vector2*>(value.get()), 2);
        case 3: return Write(*static_cast<const Engine::Vector3*>(value.get()), 3);
        default: return Write(*static_cast<const Engine::Vector4*>(value.get()), 4);
    }
}

System::Type::Erased VectorConverter::ReadJson(const Json& token, const System::Type& type,
                                               const JsonSerializer&) const {
    switch (SizeOf(type)) {
        case 2: return Read<Engine::Vector2>(token, 2);
        case 3: return Read<Engine::Vector3>(token, 3);
        default: return Read<Engine::Vector4>(token, 4);
    }
}

}  // namespace Modules::Atrium::Serialization
