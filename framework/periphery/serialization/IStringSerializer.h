#pragma once

#include <string>
#include <string_view>

#include "framework/periphery/serialization/ISerializer.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Serialization {

// Turns a value into text and back. Values are erased as the type registry holds them (a null
// pointer for none); `type` is the declared type of the value.
class IStringSerializer : public virtual ISerializer {
public:
    virtual std::string Serialize(const System::Type::Erased& value, const System::Type& type) = 0;
    virtual System::Type::Erased Deserialize(std::string_view value, const System::Type& type) = 0;
};

}  // namespace Modules::Atrium::Serialization
