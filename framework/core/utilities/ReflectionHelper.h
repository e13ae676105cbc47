#pragma once

#include <optional>
#include <string_view>

#include "runtime/Exceptions.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Reflection {

// Access to members by name through the type registry. The registry describes public fields
// (instance and static), so those are what is found: an object gives its instance fields (it
// points at its part of `type`), a null object the static ones; a null type gives none. Members
// the registry does not describe (properties, methods) are never found.
class ReflectionHelper {
public:
    static const System::Type::FieldInfo* GetFieldInfo(const System::Type* type, const void* obj,
                                                       std::string_view fieldName);

    // The field's value as T; none when there is no such field. A field of another type than T
    // throws InvalidCastException.
    template <class T>
    static std::optional<T> GetFieldValue(const System::Type* type, const void* obj, std::string_view fieldName) {
        const System::Type::FieldInfo* field = GetFieldInfo(type, obj, fieldName);
        if (field == nullptr) return std::nullopt;
        if (field->type != &System::TypeOf<T>()) throw System::InvalidCastException();
        return System::Unerase<T>(field->GetValue(obj));
    }

    // Sets the field when it exists; a field of another type than T throws InvalidCastException.
    template <class T>
    static void SetFieldValue(const System::Type* type, void* obj, std::string_view fieldName, const T& fieldValue) {
        const System::Type::FieldInfo* field = GetFieldInfo(type, obj, fieldName);
        if (field == nullptr) return;
        if (field->type != &System::TypeOf<T>()) throw System::InvalidCastException();
        field->SetValue(obj, System::Erase(fieldValue));
    }
};

}  // namespace Modules::Atrium::Reflection
