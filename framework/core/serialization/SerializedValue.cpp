/*
 * Keeps one boxed value in the slot that matches its kind. KindOf turns a type into a kind, the
 * constructors and SetParameterType record it in parameterType, and both Value overloads switch on
 * it to pick the slot. The kind therefore has to be right before a value goes in or out.
 */
#include "framework/core/serialization/SerializedValue.h"

#include <unordered_map>
#include <utility>

#include "runtime/Box.h"
#include "runtime/Exceptions.h"

namespace Modules::General::Serialization {

namespace {

const std::unordered_map<const System::Type*, SerializedType>& TypeDict() {
    // Keyed by the address of the type's registry entry, so only the exact type matches: a
    // reference to a class derived from Engine::Object has no entry of its own here.
    static const std::unordered_map<const System::Type*, SerializedType> dict{
        {&System::TypeOf<bool>(), SerializedType::Boolean},
        {&System::TypeOf<int>(), SerializedType::Integer},
        {&System::TypeOf<float>(), SerializedType::Float},
        {&System::TypeOf<std::string>(), SerializedType::String},
        {&System::TypeOf<Engine::Ref<Engine::Object>>(), SerializedType::ObjectReference},
        {&System::TypeOf<Engine::Vector2>(), SerializedType::Vector2},
        {&System::TypeOf<Engine::Vector3>(), SerializedType::Vector3},
    };
    return dict;
}

}  // namespace

SerializedType SerializedValue::KindOf(const System::Type& type) {
    if (type.IsEnum()) return SerializedType::Integer;
    auto found = TypeDict().find(&type);
    if (found == TypeDict().end())
        throw System::KeyNotFoundException("The given key '" + type.FullName() +
                                           "' was not present in the dictionary.");
    return found->second;
}

SerializedValue::SerializedValue(const Boxed& value, std::string name) {
    if (!value) throw System::ArgumentNullException("value");
    parameterType = KindOf(value->GetType());
    parameterName = std::move(name);
    // Has to follow the KindOf line: with parameterType still at its default, Boolean, an int
    // would be sent to the bool slot.
    Value(value);
}

SerializedValue::SerializedValue(const System::Type& pType, std::string name)
    : parameterType(KindOf(pType)), parameterName(std::move(name)) {}

// Slots are neither converted nor cleared. After a change from Integer to Float, Value() returns
// floatValue, 0.0f if never set, while intValue keeps its number. When KindOf throws, the old kind
// stays.
void SerializedValue::SetParameterType(const System::Type& pType) {
    parameterType = KindOf(pType);
}

SerializedValue::Boxed SerializedValue::Value() const {
    switch (parameterType) {
        case SerializedType::Boolean:
            return System::Box(boolValue);
        case SerializedType::Integer:
            // An enumeration comes back as a plain int, because its own type is not remembered.
            return System::Box(intValue);
        case SerializedType::Float:
            return System::Box(floatValue);
        case SerializedType::String:
            return System::Box(stringValue);
        case SerializedType::ObjectReference:
            return System::Box(objectValue);
        case SerializedType::Vector2:
            return System::Box(vector2Value);
        case SerializedType::Vector3:
            return System::Box(vector3Value);
        default:
            return nullptr;
    }
}

void SerializedValue::Value(const Boxed& value) {
    switch (parameterType) {
        case SerializedType::Boolean:
            boolValue = System::Unbox<bool>(value);
            break;
        case SerializedType::Integer:
            // An enumeration's box holds its own type, not int, so the number is read through that
            // type: an enumerator of value 2 ends up as intValue 2.
            if (value && value->GetType().IsEnum()) {
                const System::Type& type = value->GetType();
                intValue = static_cast<int>(type.EnumToInt64(type.Unbox(value).get()));
            } else {
                intValue = System::Unbox<int>(value);
            }
            break;
        case SerializedType::Float:
            floatValue = System::Unbox<float>(value);
            break;
        case SerializedType::String:
            // A null box empties the slot here and for object references.
            stringValue = value ? System::Unbox<std::string>(value) : std::string();
            break;
        case SerializedType::ObjectReference:
            objectValue =
                value ? System::Unbox<Engine::Ref<Engine::Object>>(value) : Engine::Ref<Engine::Object>();
            break;
        case SerializedType::Vector2:
            vector2Value = System::Unbox<Engine::Vector2>(value);
            break;
        case SerializedType::Vector3:
            vector3Value = System::Unbox<Engine::Vector3>(value);
            break;
        default:
            break;
    }
}

}  // namespace Modules::General::Serialization
