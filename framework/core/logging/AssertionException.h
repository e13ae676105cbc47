#pragma once

#include <memory>
#include <string>

#include "runtime/Exceptions.h"

namespace Assertions {

// The assertion kit's exception. Its stack trace leaves out the assertion kit's own frames; it is
// computed once, on first read, for the exception and its copies, from any thread.
class AssertionException : public System::Exception {
public:
    explicit AssertionException(std::string message);

    const std::string& StackTrace() const override;
    std::string TypeName() const override { return "Assertions.AssertionException"; }

private:
    struct Kept;
    std::shared_ptr<Kept> stacktrace_;
};

}  // namespace Assertions

namespace Modules::Atrium::Assertions {
using ::Assertions::AssertionException;
}
