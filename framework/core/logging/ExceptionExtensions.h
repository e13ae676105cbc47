#pragma once

#include <exception>
#include <string>

namespace Assertions {

struct ExceptionExtensions {
    // The exception's stack frames without the hidden ones, each followed by "\n". Exceptions of
    // this runtime carry no frames, so the text is empty.
    static std::string GetStackTraceWithoutHiddenMethods(const std::exception& exception);
};

}  // namespace Assertions

namespace Modules::Atrium::Assertions {
using ::Assertions::ExceptionExtensions;
}
