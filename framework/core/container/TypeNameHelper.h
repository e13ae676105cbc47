#pragma once

#include <string>

namespace System {
class Type;
}

namespace Modules::Atrium {

// The display name of a type in the container's messages: namespace-qualified, a nested type after
// its declaring type and "+", built-in types by keyword, generic arguments in angle brackets.
class TypeNameHelper {
public:
    static std::string GetTypeDisplayName(const System::Type& type, bool fullName = true,
                                          bool includeGenericParameterNames = false);
};

}  // namespace Modules::Atrium
