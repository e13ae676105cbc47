#pragma once

#include <memory>
#include <string>

#include "runtime/Object.h"

namespace Modules::General::Serialization {

// A value of any registered type kept as JSON text with its type's full name, restored when
// loaded (OnAfterDeserialize). The stored name resolves only among the registered types: a name
// the program does not know (or text that cannot be read as it) is logged and leaves no value.
// Main thread.
class JSONSerializedValue {
public:
    using Boxed = std::shared_ptr<System::Object>;

    std::string json;
    std::string type;

    Boxed Value() const { return _value; }
    // Sets the value, its type's name and its JSON text; a null value throws
    // ArgumentNullException.
    void Value(Boxed value);

    // Refreshes the JSON text from the value, when there is one.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

private:
    Boxed _value;
};

}  // namespace Modules::General::Serialization
