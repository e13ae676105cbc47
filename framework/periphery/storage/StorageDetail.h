#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/periphery/serialization/ISerializer.h"
#include "framework/periphery/serialization/IStreamSerializer.h"
#include "framework/periphery/serialization/IStringSerializer.h"
#include "runtime/Type.h"

// Small helpers the storage classes share.
namespace Modules::Atrium::Storage::Detail {

// A registered enumeration value as its member name, or as its number when no member has it.
template <class E>
std::string EnumText(E value) {
    const auto number = static_cast<std::int64_t>(value);
    if (const std::string* name = System::TypeOf<E>().GetEnumName(number)) return *name;
    return std::to_string(number);
}

// Empty or only white space.
bool IsBlank(std::string_view text);

// Logs the message as an error, then the exception being handled. Call inside a catch block.
void LogFailure(const std::string& message);

// The registered full name of an object's run-time class.
template <class T>
std::string RuntimeTypeName(const T& object) {
    return System::Type::ForTypeInfo(typeid(object)).FullName();
}

// The forms a serializer offers; at least one is set.
struct SerializerForms {
    Serialization::IStreamSerializer* stream = nullptr;
    Serialization::IStringSerializer* text = nullptr;
};

// The serializer's forms; none, with the error "<unsupported><serializer's full class name>"
// logged, when it has neither.
std::optional<SerializerForms> UsableForms(Serialization::ISerializer& serializer, std::string_view unsupported);

}  // namespace Modules::Atrium::Storage::Detail
