/*
 * Finds fields through runtime type information across a type and its bases, and carries
 * differences between two objects as field names with JSON text. DiffFields runs FindFields on
 * both objects and compares the results; SerializedField::ApplyValue writes one such difference
 * into an object. Reading and writing both start from the object's runtime type, not the type
 * passed in, and then use PartOf to reach the part of the object that declares the field.
 */
#include "framework/core/serialization/SerializeUtility.h"

#include <algorithm>

#include "framework/core/json/Json.h"
#include "framework/core/logging/CustomDebug.h"
#include "framework/core/serialization/FieldAttributes.h"
#include "framework/core/serialization/FieldMarkers.h"
#include "runtime/Exceptions.h"

namespace Modules::General::Serialization {

namespace {

using Atrium::Reflection::HasFlag;

// Public is required for every field, and then Static or Instance according to the field's kind,
// so Public alone selects nothing.
bool Matches(const System::Type::FieldInfo& field, SerializeUtility::BindingFlags flags) {
    if (!HasFlag(flags, SerializeUtility::BindingFlags::Public)) return false;
    return field.isStatic ? HasFlag(flags, SerializeUtility::BindingFlags::Static)
                          : HasFlag(flags, SerializeUtility::BindingFlags::Instance);
}

const System::Type& RuntimeType(const System::Type::Erased& object, const System::Type& type,
                                System::Type::Erased& mostDerived) {
    // Starting from the given type, with a second fallback on null, means a usable type comes back
    // even when MostDerived reports none.
    const System::Type* runtime = &type;
    mostDerived = type.MostDerived(object, &runtime);
    return runtime != nullptr ? *runtime : type;
}

}  // namespace

const System::Type::FieldInfo* SerializeUtility::GetDeepField(const System::Type& type, std::string_view name,
                                                              BindingFlags flags) {
    // Walks from the derived type to its bases, so a field hides one of the same name further up.
    // Unlike GetDeepFields, this does not look at NonSerializedAttribute. The pointer returned
    // refers to the type's own field list and is not the caller's to free.
    for (const System::Type* level = &type; level != nullptr; level = level->BaseType())
        for (const FieldInfo& field : level->Fields())
            if (field.name == name && Matches(field, flags)) return &field;
    return nullptr;
}

std::vector<const System::Type::FieldInfo*> SerializeUtility::GetDeepFields(const System::Type& type,
                                                                            BindingFlags flags) {
    std::vector<const FieldInfo*> fields;
    // Fields of the derived type come before those of its bases. A name declared at two levels
    // appears twice; FindFields relies on seeing both to detect the clash.
    for (const System::Type* level = &type; level != nullptr; level = level->BaseType())
        for (const FieldInfo& field : level->Fields())
            if (Matches(field, flags) &&
                !FieldMarkers::FieldHas(field, System::TypeOf<NonSerializedAttribute>()))
                fields.push_back(&field);
    return fields;
}

System::Type::Erased SerializeUtility::PartOf(const System::Type::Erased& object, const System::Type& type,
                                              const FieldInfo& field) {
    System::Type::Erased mostDerived;
    const System::Type& runtime = RuntimeType(object, type, mostDerived);
    // A field of the runtime type itself needs no cast. For a base's field the cast is needed
    // because a base part may lie at another address within the object. The result can be empty,
    // so callers test it before use.
    if (field.declaringType == nullptr || field.declaringType == &runtime) return mostDerived;
    return runtime.Cast(mostDerived, *field.declaringType);
}

std::vector<SerializeUtility::FoundField> SerializeUtility::FindFields(const System::Type::Erased& object,
                                                                       const System::Type& type,
                                                                       const System::Type* attribute) {
    std::vector<FoundField> found;
    if (attribute == nullptr || !object) return found;
    System::Type::Erased mostDerived;
    const System::Type& runtime = RuntimeType(object, type, mostDerived);
    // GetDeepFields has already dropped fields marked NonSerializedAttribute, so a field carrying
    // both that and the wanted marker is not found.
    for (const FieldInfo* field : GetDeepFields(runtime, AllInstanceFields)) {
        if (!FieldMarkers::FieldHas(*field, *attribute)) continue;
        // DiffFields pairs fields by name alone, so names must be unique here. Only fields with
        // the wanted marker count: a marked field and an unmarked one of the same name do not
        // clash.
        if (std::any_of(found.begin(), found.end(),
                        [&](const FoundField& f) { return f.name == field->name; }))
            throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                            field->name);
        const System::Type::Erased part = PartOf(object, type, *field);
        if (part) found.push_back({field->name, field, field->GetValue(part.get())});
    }
    return found;
}

std::vector<SerializedField> SerializeUtility::DiffFields(const System::Type::Erased& original,
                                                          const System::Type& originalType,
                                                          const System::Type::Erased& instance,
                                                          const System::Type& instanceType,
                                                          const System::Type* attribute) {
    const std::vector<FoundField> a = FindFields(instance, instanceType, attribute);
    const std::vector<FoundField> b = FindFields(original, originalType, attribute);
    std::vector<SerializedField> differences;
    for (const FoundField& mine : a) {
        auto theirs =
            std::find_if(b.begin(), b.end(), [&](const FoundField& f) { return f.name == mine.name; });
        // Only fields found on both sides are compared. One found only in the original never comes
        // up, as the loop runs over the instance's fields.
        if (theirs == b.end()) continue;
        // Comparing text spares the field types an equality operator. Each side is serialised by
        // its own field's type, so two fields of different types are equal when their text is the
        // same.
        const std::string text = Jotter::Json::Serialize(mine.value, *mine.field->type);
        if (text == Jotter::Json::Serialize(theirs->value, *theirs->field->type)) continue;
        // The instance's text is the one kept: with 3 in the original and 5 in the instance, "5"
        // is stored, and applying it to a copy of the original gives that copy 5.
        differences.push_back({mine.name, text});
        CustomDebug::Log(mine.name + " : " + text);
    }
    return differences;
}

void SerializedField::ApplyValue(const System::Type::Erased& object, const System::Type& type) const {
    if (!object) return;
    System::Type::Erased mostDerived;
    const System::Type& runtime = RuntimeType(object, type, mostDerived);
    // The name is looked up on the runtime type of the object at hand, which need not be the type
    // the difference came from. An unknown name leaves the object unchanged.
    const System::Type::FieldInfo* info =
        SerializeUtility::GetDeepField(runtime, field, SerializeUtility::AllInstanceFields);
    if (info == nullptr || info->type == nullptr) return;
    // The text is read as the target field's type; when that yields nothing, the field keeps its
    // value.
    const System::Type::Erased value = Jotter::Json::Deserialize(jsonValue, *info->type);
    if (!value) return;
    const System::Type::Erased part = SerializeUtility::PartOf(object, type, *info);
    if (part) info->SetValue(part.get(), value);
}

}  // namespace Modules::General::Serialization
