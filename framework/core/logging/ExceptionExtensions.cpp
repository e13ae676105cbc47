#include "framework/core/logging/ExceptionExtensions.h"

#include <string_view>

#include "runtime/Exceptions.h"

namespace Assertions {

namespace {

// The checks of Assert, by name, or by their source files for calls inlined into a caller (the
// line tables name those without their class).
bool IsHidden(const System::StackFrame& frame) {
    if (frame.function.find("Assertions::Assert::") != std::string::npos) return true;
    const std::string_view file = frame.file;
    return file.ends_with("framework/core/logging/Assert.cpp") || file.ends_with("framework/core/logging/Assert.h");
}

}  // namespace

std::string ExceptionExtensions::GetStackTraceWithoutHiddenMethods(const std::exception& exception) {
    const auto* ours = dynamic_cast<const System::Exception*>(&exception);
    if (ours == nullptr) return {};
    std::string text;
    for (const System::StackFrame& frame : ours->StackFrames()) {
        if (IsHidden(frame)) continue;
        text += frame.ToString();
        text += '\n';
    }
    return text;
}

}  // namespace Assertions
