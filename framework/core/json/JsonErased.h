#pragma once

#include "framework/core/json/JSONParser.h"
#include "framework/core/json/JSONSerializer.h"
#include "framework/core/json/JsonTraits.h"
#include "runtime/Type.h"

namespace Jotter {

// Reading and writing through the type registry, for a type known only at run time: numbers,
// texts, booleans, identifiers, dates, enumerations (by name or number), lists, dictionaries
// and registered classes with public instance fields. Values are erased as the registry holds
// them (a null pointer for none).
System::Type::Erased ReadErased(JSONParser& parser, JSONParser::TOKEN token, const System::Type& type, ReadResult& result);
void WriteErased(JSONSerializer& s, const System::Type::Erased& value, const System::Type& type);

// A registered class with fields, read and written through the registry when it has no
// Jotter::Record description.
template <class T>
concept IsRegisteredRecord = std::is_class_v<T> && requires { System::TypeDescription<T>::name; } && !IsRecord<T> &&
                             !UsesConverter<T>::value && !detail::IsStdVector<T>::value && !detail::IsStdMap<T>::value &&
                             !std::is_same_v<T, std::string> && !std::is_same_v<T, JsonValue> && !std::is_same_v<T, JsonObject> &&
                             !std::is_same_v<T, System::Guid>;

template <class T>
    requires IsRegisteredRecord<T>
struct JsonTraits<T> {
    static ReadResult Read(JSONParser& parser, TOKEN token, T& out) {
        ReadResult result = ReadResult::Null;
        System::Type::Erased value = ReadErased(parser, token, System::TypeOf<T>(), result);
        if (result == ReadResult::Value && value) out = *static_cast<const T*>(value.get());
        return result;
    }
    static void Write(JSONSerializer& s, const T& v) {
        WriteErased(s, System::Type::Erased(const_cast<T*>(&v), [](void*) {}), System::TypeOf<T>());
    }
};

}  // namespace Jotter
