/*
 * Converts both colour types through one float colour, so they share a single JSON form. WriteJson
 * widens a 32-bit colour to floats before writing the channels; ReadJson reads the floats first
 * and narrows them only when the 32-bit type is asked for. The declared type, not the value, picks
 * the path in both directions.
 */
#include "framework/periphery/serialization/ColorConverter.h"

#include <memory>
#include <typeinfo>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "framework/periphery/serialization/JsonSerializer.h"

namespace Modules::Atrium::Serialization {
namespace {

bool Is(const System::Type& type, const std::type_info& info) {
    // A type without C++ type information matches neither colour.
    return type.CppType() != nullptr && *type.CppType() == info;
}

Engine::Color ReadColor(const nlohmann::ordered_json& token) {
    // Alpha is zero as well, so null reads as a fully transparent colour and not as opaque black.
    if (token.is_null()) return Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    // Channels are looked up by name, so their order in the text does not matter.
    return Engine::Color(JsonSerializer::ReadSingle(token, "r"), JsonSerializer::ReadSingle(token, "g"),
                         JsonSerializer::ReadSingle(token, "b"), JsonSerializer::ReadSingle(token, "a"));
}

}  // namespace

bool ColorConverter::CanConvert(const System::Type& type) const {
    return Is(type, typeid(Engine::Color)) || Is(type, typeid(Engine::Color32));
}

nlohmann::ordered_json ColorConverter::WriteJson(const System::Type::Erased& value, const System::Type& type,
                                                 const JsonSerializer&) const {
    if (!value) return nullptr;
    // The erased pointer carries no type of its own, so the cast relies on the declared type being
    // the value's real one.
    const Engine::Color color = Is(type, typeid(Engine::Color32))
                                    ? static_cast<Engine::Color>(*static_cast<const Engine::Color32*>(value.get()))
                                    : *static_cast<const Engine::Color*>(value.get());
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // An ordered_json object keeps insertion order, so these lines fix the order in the output,
    // alpha first.
    object["a"] = JsonSerializer::SingleToken(color.a);
    object["r"] = JsonSerializer::SingleToken(color.r);
    object["g"] = JsonSerializer::SingleToken(color.g);
    object["b"] = JsonSerializer::SingleToken(color.b);
    return object;
}

System::Type::Erased ColorConverter::ReadJson(const nlohmann::ordered_json& token, const System::Type& type,
                                              const JsonSerializer&) const {
    const Engine::Color color = ReadColor(token);
    if (Is(type, typeid(Engine::Color32))) return std::make_shared<Engine::Color32>(color);
    // Any type other than Color32 ends here, which relies on callers asking CanConvert first.
    return std::make_shared<Engine::Color>(color);
}

}  // namespace Modules::Atrium::Serialization
