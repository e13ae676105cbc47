/*
 * Demangles a type's runtime name and turns each "::" into ".", so "A::B::C" gives "A.B.C"; a name
 * that cannot be demangled goes through the same replacement as it is.
 */
#include "services/ads_analytics/AnalyticsServiceName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Modules::Analytics {

std::string ServiceClassName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string raw = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler allocates with malloc, so its buffer is freed here, once raw holds a copy;
    // free accepts null.
    std::free(demangled);
    std::string name;
    name.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

}  // namespace Modules::Analytics
