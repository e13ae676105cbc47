#pragma once

#include <exception>
#include <string>

namespace Assertions {

struct ExceptionExtensions {
    // The frames of the exception's stack trace (file and line where the build has them), each as
    // its one-frame text followed by "\n", leaving out the hidden frames: those of the assertion
    // kit's own checks, so a trace starts at the code that asserted. Empty for an exception of
    // another kind than System::Exception.
    static std::string GetStackTraceWithoutHiddenMethods(const std::exception& exception);
};

}  // namespace Assertions

namespace Modules::Atrium::Assertions {
using ::Assertions::ExceptionExtensions;
}
