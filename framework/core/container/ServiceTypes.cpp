/*
 * Handles type questions and pointer conversions for services. CastPath searches the type graph
 * once and keeps the steps, so Apply can replay them on many values without searching again.
 * ServiceTypes converts single objects, recognises collection types and builds the collections.
 */
#include "framework/core/container/ServiceTypes.h"

#include <fmt/format.h>

#include "runtime/Exceptions.h"

namespace Modules::Atrium::Ioc {

CastPath CastPath::Find(const System::Type& from, const System::Type& to) {
    CastPath path;
    path.valid = Search(from, to, path.steps);
    return path;
}

bool CastPath::Search(const System::Type& from, const System::Type& to, std::vector<Step>& steps) {
    // Equal types succeed with no steps, and Apply then returns the value unchanged.
    if (&from == &to) return true;
    if (const System::Type* base = from.BaseType()) {
        steps.push_back({&from, base, nullptr});
        if (Search(*base, to, steps)) return true;
        steps.pop_back();
    }
    for (const System::Type::Link& link : from.Interfaces()) {
        // A link without a cast function cannot be followed by Apply.
        if (link.cast == nullptr) continue;
        steps.push_back({&from, link.type, link.cast});
        if (Search(*link.type, to, steps)) return true;
        steps.pop_back();
    }
    return false;
}

ObjectPtr CastPath::Apply(ObjectPtr value) const {
    for (const Step& step : steps) {
        if (value == nullptr) return nullptr;
        // Base steps were stored without a cast function and go through the type's own Cast.
        value = step.cast != nullptr ? step.cast(value) : step.from->Cast(value, *step.to);
    }
    return value;
}

const System::Type& ServiceTypes::RuntimeTypeOf(const ServiceObject& object) {
    return object.Type->RuntimeTypeOf(object.Value.get());
}

ObjectPtr ServiceTypes::ConvertTo(const ServiceObject& object, const System::Type& target) {
    if (!object) return nullptr;
    if (object.Type == &target) return object.Value;
    // A statically known relation uses Cast; otherwise the object's dynamic type decides.
    if (target.IsAssignableFrom(*object.Type)) return object.Type->Cast(object.Value, target);
    return object.Type->DynamicCast(object.Value, target);
}

bool ServiceTypes::IsConcreteClass(const System::Type& type) {
    return type.IsClass() && !type.IsAbstract() && !type.IsGenericTypeDefinition();
}

const System::Type* ServiceTypes::ServiceCollectionElement(const System::Type& type) {
    const System::Type* definition = type.GenericTypeDefinition();
    // A type with no generic definition cannot be a collection of services.
    if (definition == nullptr) return nullptr;
    if (definition != &System::Type::EnumerableDefinition() &&
        definition != &System::Type::ReadOnlyListDefinition() &&
        definition != &System::Type::ReadOnlyCollectionDefinition()) {
        return nullptr;
    }
    return type.GenericArguments().front();
}

ObjectPtr ServiceTypes::MakeServiceArray(const System::Type& collectionType,
                                         std::span<const ObjectPtr> items) {
    const System::Type::SequenceOps* sequence = collectionType.Sequence();
    // Both the sequence operations and their make function are needed to build the collection.
    if (sequence == nullptr || sequence->make == nullptr) {
        throw System::NotSupportedException(fmt::format(
            "The collection type '{0}' has no C++ form to hold services.", collectionType.DisplayName()));
    }
    return sequence->make(items);
}

}  // namespace Modules::Atrium::Ioc
