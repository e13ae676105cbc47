#include "framework/core/serialization/FieldMarkers.h"

namespace Modules::General::Serialization {

bool FieldMarkers::Has(std::string_view field, const System::Type& attribute) const {
    for (const auto& [name, marker] : marks_)
        if (name == field && marker && attribute.IsAssignableFrom(marker->GetType())) return true;
    return false;
}

bool FieldMarkers::FieldHas(const System::Type::FieldInfo& field, const System::Type& attribute) {
    if (field.declaringType == nullptr) return false;
    const FieldMarkers* markers = field.declaringType->GetDeclaration<FieldMarkers>();
    // A type without a table of its own finds its base's, which is not about its fields.
    if (markers == nullptr || &markers->DeclaringType() != field.declaringType) return false;
    return markers->Has(field.name, attribute);
}

}  // namespace Modules::General::Serialization
