#include "framework/core/logging/ExceptionExtensions.h"

namespace Assertions {

std::string ExceptionExtensions::GetStackTraceWithoutHiddenMethods(const std::exception&) { return {}; }

}  // namespace Assertions
