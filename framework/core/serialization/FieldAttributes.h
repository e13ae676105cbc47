#pragma once

#include <string>
#include <utility>

#include "runtime/Object.h"
#include "runtime/Type.h"

// Markers on fields (FieldMarkers.h). Those derived from PropertyAttribute choose, by their
// name, how the engine's editor draws the field they mark; their data is for the editor and
// changes nothing at run time. OverrideAttribute is a plain marker; NonSerializedAttribute
// keeps a field out of SerializeUtility's field lists.
namespace Modules::General::Serialization {

class PropertyAttribute : public System::Object {};

// The name of a property to set when the field changes.
class PropertyValueAttribute : public PropertyAttribute {
public:
    explicit PropertyValueAttribute(std::string propertySetter) : propertyName(std::move(propertySetter)) {}
    const std::string& PropertyName() const noexcept { return propertyName; }

    std::string propertyName;
};

// The field holds a sorting layer.
class SortingLayerAttribute : public PropertyValueAttribute {
public:
    using PropertyValueAttribute::PropertyValueAttribute;
};

// The field links to a resource of this type (the engine's base object type by default).
class ResourceLinkAttribute : public PropertyAttribute {
public:
    ResourceLinkAttribute();
    explicit ResourceLinkAttribute(const System::Type& resourceType) : resourceType(&resourceType) {}

    const System::Type* resourceType;
};

// An array indexed by the enumeration's values.
class EnumArrayAttribute : public PropertyAttribute {
public:
    EnumArrayAttribute(std::string propertyName, const System::Type& enumType)
        : propertyName_(std::move(propertyName)), enumType_(&enumType) {}
    const std::string& PropertyName() const noexcept { return propertyName_; }
    const System::Type& EnumType() const noexcept { return *enumType_; }

private:
    std::string propertyName_;
    const System::Type* enumType_;
};

class SceneNameAttribute : public PropertyAttribute {};
class VectorCompactAttribute : public PropertyAttribute {};
class ButtonAttribute : public PropertyAttribute {};
class EnumFlagsAttribute : public PropertyAttribute {};
class SerializableDictionaryAttribute : public PropertyAttribute {};

class OverrideAttribute : public System::Object {};
class NonSerializedAttribute : public System::Object {};

}  // namespace Modules::General::Serialization

CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::PropertyAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::PropertyValueAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::SortingLayerAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::ResourceLinkAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::EnumArrayAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::SceneNameAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::VectorCompactAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::ButtonAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::EnumFlagsAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::SerializableDictionaryAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::OverrideAttribute);
CREAMLINE_DECLARE_TYPE(Modules::General::Serialization::NonSerializedAttribute);
