#pragma once

#include "framework/periphery/serialization/ISerializer.h"
#include "runtime/Type.h"
#include "runtime/io/Stream.h"

namespace Modules::Atrium::Serialization {

// Writes a value to a stream and reads one back. Values are erased as the type registry holds
// them (a null pointer for none); `type` is the declared type of the value.
class IStreamSerializer : public virtual ISerializer {
public:
    virtual void Serialize(System::IO::Stream& stream, const System::Type::Erased& value,
                           const System::Type& type) = 0;
    virtual System::Type::Erased Deserialize(System::IO::Stream& stream, const System::Type& type) = 0;
};

}  // namespace Modules::Atrium::Serialization
