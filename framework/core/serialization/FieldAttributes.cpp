/*
 * Registers the field markers with the runtime type system under their full names, with the base
 * type for those that have one. FieldMarkers::Has asks IsAssignableFrom, so a query for a base
 * marker relies on these relations, which follow the C++ inheritance.
 */
#include "framework/core/serialization/FieldAttributes.h"

#include "engine/core/Object.h"

namespace Modules::General::Serialization {

// Points at a real type object, so resourceType is not null after either constructor.
ResourceLinkAttribute::ResourceLinkAttribute() : resourceType(&System::TypeOf<Engine::Object>()) {}

}  // namespace Modules::General::Serialization

using namespace Modules::General::Serialization;

CREAMLINE_TYPE(PropertyAttribute, "Modules.General.Serialization.PropertyAttribute") {
    b.Abstract();
}
CREAMLINE_TYPE(PropertyValueAttribute, "Modules.General.Serialization.PropertyValueAttribute") {
    b.Base<PropertyAttribute>();
}
CREAMLINE_TYPE(SortingLayerAttribute, "Modules.General.Serialization.SortingLayerAttribute") {
    // The base is the nearer PropertyValueAttribute, so a query for that type also covers sorting
    // layer markers.
    b.Base<PropertyValueAttribute>();
}
CREAMLINE_TYPE(ResourceLinkAttribute, "Modules.General.Serialization.ResourceLinkAttribute") {
    b.Base<PropertyAttribute>();
}
CREAMLINE_TYPE(EnumArrayAttribute, "Modules.General.Serialization.EnumArrayAttribute") {
    b.Base<PropertyAttribute>();
}
CREAMLINE_TYPE(SceneNameAttribute, "Modules.General.Serialization.SceneNameAttribute") {
    b.Base<PropertyAttribute>();
}
CREAMLINE_TYPE(VectorCompactAttribute, "Modules.General.Serialization.VectorCompactAttribute") {
    b.Base<PropertyAttribute>();
}
CREAMLINE_TYPE(ButtonAttribute, "Modules.General.Serialization.ButtonAttribute") {
    b.Base<PropertyAttribute>();
}
CREAMLINE_TYPE(EnumFlagsAttribute, "Modules.General.Serialization.EnumFlagsAttribute") {
    b.Base<PropertyAttribute>();
}
CREAMLINE_TYPE(SerializableDictionaryAttribute,
               "Modules.General.Serialization.SerializableDictionaryAttribute") {
    b.Base<PropertyAttribute>();
}
// This marker and the next name no base, as their classes derive straight from System::Object; a
// query for PropertyAttribute does not cover them.
CREAMLINE_TYPE(OverrideAttribute, "Modules.General.Serialization.OverrideAttribute") {}
CREAMLINE_TYPE(NonSerializedAttribute, "Modules.General.Serialization.NonSerializedAttribute") {}
