#pragma once

namespace Modules::Atrium::Serialization {

// Marks an object that turns values into stored bytes or text and back.
class ISerializer {
public:
    virtual ~ISerializer() = default;
};

}  // namespace Modules::Atrium::Serialization
