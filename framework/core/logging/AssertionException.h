#pragma once

#include <optional>
#include <string>

#include "runtime/Exceptions.h"

namespace Assertions {

// The assertion kit's exception. Its stack trace leaves out frames marked as hidden and is
// computed once, on first read.
class AssertionException : public System::Exception {
public:
    explicit AssertionException(std::string message);

    const std::string& StackTrace() const;
    std::string TypeName() const override { return "Assertions.AssertionException"; }

private:
    mutable std::optional<std::string> stacktrace_;
};

}  // namespace Assertions

namespace Modules::Atrium::Assertions {
using ::Assertions::AssertionException;
}
