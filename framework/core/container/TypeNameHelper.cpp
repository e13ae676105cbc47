#include "framework/core/container/TypeNameHelper.h"

#include "runtime/Type.h"

namespace Modules::Atrium {

std::string TypeNameHelper::GetTypeDisplayName(const System::Type& type, bool fullName,
                                               bool includeGenericParameterNames) {
    (void)includeGenericParameterNames;  // the registry's names never carry parameter names
    if (fullName) return type.DisplayName();
    return type.Name();
}

}  // namespace Modules::Atrium
