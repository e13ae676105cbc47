#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/core/serialization/SerializedType.h"
#include "runtime/Object.h"
#include "runtime/Type.h"

namespace Modules::General::Serialization {

// One named value of a small set of kinds, kept in the slot of its kind: bool, int (also any
// enumeration, by its number), float, text, an engine object reference
// (Engine::Ref<Engine::Object>), 2D and 3D vectors. Values go in and out boxed. Main thread.
class SerializedValue {
public:
    using Boxed = std::shared_ptr<System::Object>;

    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Engine::Ref<Engine::Object> objectValue;
    Engine::Vector2 vector2Value;
    Engine::Vector3 vector3Value;
    SerializedType parameterType = SerializedType::Boolean;
    std::string parameterName;

    SerializedValue() = default;
    // The kind of the value's exact type: KeyNotFoundException for a type of no kind,
    // ArgumentNullException for null.
    SerializedValue(const Boxed& value, std::string name);
    SerializedValue(const System::Type& pType, std::string name);

    void SetParameterType(const System::Type& pType);

    // The slot of the kind, boxed; null for the kinds that are not kept.
    Boxed Value() const;
    // Fills the slot of the kind (nothing for the kinds that are not kept); a value of another
    // type than the kind's throws InvalidCastException.
    void Value(const Boxed& value);

    // The kind of a type; KeyNotFoundException when it has none.
    static SerializedType KindOf(const System::Type& type);
};

}  // namespace Modules::General::Serialization
