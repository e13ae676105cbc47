#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/serialization/SerializedField.h"
#include "framework/core/utilities/ReflectionHelper.h"
#include "runtime/Type.h"

namespace Modules::General::Serialization {

// Fields of registered types that carry a marker (FieldMarkers.h), found through the type
// registry: which marked fields of an object differ from those of a reference object, as JSON,
// and applying such a record to another object. Objects are erased objects of the given static
// type; their run-time type is used. Every described field is public, so NonPublic alone finds
// nothing. Main thread.
class SerializeUtility {
public:
    using BindingFlags = Atrium::Reflection::BindingFlags;
    using FieldInfo = System::Type::FieldInfo;

    static constexpr BindingFlags AllInstanceFields =
        BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;

    struct FoundField {
        std::string name;
        const FieldInfo* field = nullptr;
        System::Type::Erased value;
    };

    // The field on the type or its nearest base that has it; null when none.
    static const FieldInfo* GetDeepField(const System::Type& type, std::string_view name, BindingFlags flags);
    // The type's fields, then its base's and so on, without those marked NonSerializedAttribute.
    static std::vector<const FieldInfo*> GetDeepFields(const System::Type& type, BindingFlags flags);
    // The instance fields carrying the attribute (or one derived from it), with their values, in
    // field order; none for a null attribute. Two marked fields of one name throw
    // ArgumentException.
    static std::vector<FoundField> FindFields(const System::Type::Erased& object, const System::Type& type,
                                              const System::Type* attribute);
    // The marked fields of `instance` whose JSON differs from that of the same field of
    // `original`, with the instance's values.
    static std::vector<SerializedField> DiffFields(const System::Type::Erased& original,
                                                   const System::Type& originalType,
                                                   const System::Type::Erased& instance,
                                                   const System::Type& instanceType,
                                                   const System::Type* attribute);

    template <class T>
    static std::vector<FoundField> FindFields(const std::shared_ptr<T>& object,
                                              const System::Type* attribute) {
        return FindFields(System::Erase(object), System::TypeOf<T>(), attribute);
    }
    template <class T, class U>
    static std::vector<SerializedField> DiffFields(const std::shared_ptr<T>& original,
                                                   const std::shared_ptr<U>& instance,
                                                   const System::Type* attribute) {
        return DiffFields(System::Erase(original), System::TypeOf<T>(), System::Erase(instance),
                          System::TypeOf<U>(), attribute);
    }

    // The object's part of the field's declaring type (null when it has none).
    static System::Type::Erased PartOf(const System::Type::Erased& object, const System::Type& type,
                                       const FieldInfo& field);
};

}  // namespace Modules::General::Serialization
