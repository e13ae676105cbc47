#include "framework/core/utilities/ReflectionHelper.h"

namespace Modules::Atrium::Reflection {

const System::Type::FieldInfo* ReflectionHelper::GetFieldInfo(const System::Type* type, const void* obj,
                                                              std::string_view fieldName) {
    if (type == nullptr) return nullptr;
    const bool wantStatic = obj == nullptr;
    for (const System::Type* t = type; t != nullptr; t = t->BaseType()) {
        for (const auto& field : t->Fields())
            if (field.name == fieldName && field.isStatic == wantStatic) return &field;
    }
    return nullptr;
}

}  // namespace Modules::Atrium::Reflection
