/*
 * Supplies readable type names and the warning logged when an object subscribed as a whole cannot
 * take an event.
 */
#include "framework/core/events/SubscriberDescriptors.h"

#include <cxxabi.h>

#include <cstdlib>

#include <fmt/format.h>

#include "engine/Debug.h"

namespace Modules::Atrium::Ioc::Detail {

std::string DisplayTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler allocates with malloc, so its text is copied before this; after a failure the
    // pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

void WarnNotSubscriber(const std::string& eventType, const std::string& subscriberType) {
    Engine::Debug::LogWarning(fmt::format(
        "Failed to pass an event of type '{0}' to subscriber of type '{1}' because the subscriber doesn't inherit "
        "interface {2}",
        eventType, subscriberType, "IEventSubscriber"));
}

}  // namespace Modules::Atrium::Ioc::Detail
