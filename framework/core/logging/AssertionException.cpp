#include "framework/core/logging/AssertionException.h"

#include "framework/core/logging/ExceptionExtensions.h"

namespace Assertions {

AssertionException::AssertionException(std::string message) : System::Exception(std::move(message)) {}

const std::string& AssertionException::StackTrace() const {
    if (!stacktrace_) stacktrace_ = ExceptionExtensions::GetStackTraceWithoutHiddenMethods(*this);
    return *stacktrace_;
}

}  // namespace Assertions
