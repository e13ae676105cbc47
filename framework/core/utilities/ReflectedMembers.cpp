/*
 * Checks the argument count before the stored invoker runs, since that invoker indexes the
 * arguments without checking.
 */
#include "framework/core/utilities/ReflectedMembers.h"

namespace Modules::Atrium::Reflection {

Erased MethodInfo::Invoke(void* object, std::span<const Erased> arguments) const {
    if (arguments.size() != parameters.size()) throw System::ArgumentException("Parameter count mismatch.");
    return invoke(object, arguments);
}

}  // namespace Modules::Atrium::Reflection
