#include "services/ads_analytics/AnalyticsServiceName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Modules::Analytics {

std::string ServiceClassName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

}  // namespace Modules::Analytics
