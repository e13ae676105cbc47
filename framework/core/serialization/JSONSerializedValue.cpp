/*
 * Keeps a boxed value in step with its JSON text and type name. The setter fills both strings,
 * saving refreshes the text, and loading goes from name to type to boxed value and ends in the
 * same setter.
 */
#include "framework/core/serialization/JSONSerializedValue.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/json/JsonConvert.h"
#include "runtime/Exceptions.h"
#include "runtime/Type.h"

namespace Modules::General::Serialization {

namespace {

// The value must not be null, as its own type is asked for; both callers check first.
std::string JsonOf(const std::shared_ptr<System::Object>& value) {
    const System::Type& runtimeType = value->GetType();
    return Jotter::Json::Serialize(runtimeType.Unbox(value), runtimeType);
}

}  // namespace

void JSONSerializedValue::Value(Boxed value) {
    if (!value) throw System::ArgumentNullException("value");
    type = value->GetType().FullName();
    json = JsonOf(value);
    _value = std::move(value);
}

void JSONSerializedValue::OnBeforeSerialize() {
    // Picks up changes made inside the shared object since it was set; its type cannot have
    // changed.
    if (_value) json = JsonOf(_value);
}

void JSONSerializedValue::OnAfterDeserialize() {
    if (json.empty()) return;
    const System::Type* resolved =
        type.empty() ? &System::TypeOf<System::Object>() : System::Type::Find(type);
    if (resolved == nullptr) {
        Engine::Debug::LogError(fmt::format(
            "JSONSerializedValue: '{}' names no type of this program; the value is left empty", type));
        return;
    }
    const System::Type::Erased read = Jotter::JsonConvert::DeserializeObject(json, *resolved);
    Boxed boxed = read ? resolved->Box(read) : nullptr;
    if (!boxed) {
        Engine::Debug::LogError(
            fmt::format("JSONSerializedValue: the text cannot be read as {}; the value is left empty", type));
        return;
    }
    // Going through the setter rewrites both strings, so an empty stored type name is replaced by
    // the value's actual one.
    Value(std::move(boxed));
}

}  // namespace Modules::General::Serialization
