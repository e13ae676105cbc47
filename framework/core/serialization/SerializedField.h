#pragma once

#include <memory>
#include <string>

#include "runtime/Type.h"

namespace Modules::General::Serialization {

// One field of an object and its value as JSON text, as SerializeUtility::DiffFields records it.
struct SerializedField {
    std::string field;
    std::string jsonValue;

    // Reads jsonValue as the field's type and stores it in the field of `object` (an erased
    // object of `type`, looked up by its run-time type). Nothing for a null object, a field the
    // object does not have, or text that does not read as the field's type. Main thread.
    void ApplyValue(const System::Type::Erased& object, const System::Type& type) const;
    template <class T>
    void ApplyValue(const std::shared_ptr<T>& object) const {
        ApplyValue(System::Erase(object), System::TypeOf<T>());
    }
};

}  // namespace Modules::General::Serialization
