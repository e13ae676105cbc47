/*
 * Builds the filtered trace through ExceptionExtensions on the first StackTrace call and stores it
 * beside its once_flag in a shared block.
 */
#include "framework/core/logging/AssertionException.h"

#include <mutex>

#include "framework/core/logging/ExceptionExtensions.h"

namespace Assertions {

struct AssertionException::Kept {
    std::once_flag computed;
    std::string text;
};

AssertionException::AssertionException(std::string message)
    : System::Exception(std::move(message)), stacktrace_(std::make_shared<Kept>()) {}

const std::string& AssertionException::StackTrace() const {
    static const std::string none;
    if (!stacktrace_) return none;  // moved from
    // If building the text throws, call_once leaves the flag unset, so the next read tries again.
    std::call_once(stacktrace_->computed,
                   [this] { stacktrace_->text = ExceptionExtensions::GetStackTraceWithoutHiddenMethods(*this); });
    return stacktrace_->text;
}

}  // namespace Assertions
