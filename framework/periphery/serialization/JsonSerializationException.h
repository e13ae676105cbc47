#pragma once

#include <exception>
#include <string>
#include <utility>

#include "runtime/Exceptions.h"

namespace Modules::Atrium::Serialization {

// JSON or BSON that cannot be read, or a value that cannot be written or read as its type.
class JsonSerializationException : public System::Exception {
public:
    explicit JsonSerializationException(std::string message, std::exception_ptr inner = nullptr)
        : System::Exception(std::move(message), inner) {}
    std::string TypeName() const override { return "Modules.Atrium.Serialization.JsonSerializationException"; }
};

}  // namespace Modules::Atrium::Serialization
