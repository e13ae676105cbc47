/*
 * Defines the binding flags and the bitwise operators that combine and test them.
 */
#pragma once

#include <cstdint>

namespace Modules::Atrium::Ioc {

// Flags of one binding between a service and an abstraction.
enum class ServiceBindingOptions : std::int32_t {
    None = 0,
    Exclusive = 1,
    // Equal to None, so a default binding is not exclusive.
    Default = 0,
};

constexpr ServiceBindingOptions operator|(ServiceBindingOptions a, ServiceBindingOptions b) {
    return static_cast<ServiceBindingOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr ServiceBindingOptions operator&(ServiceBindingOptions a, ServiceBindingOptions b) {
    return static_cast<ServiceBindingOptions>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// Tests that all bits of the flag are set. HasFlag(Exclusive, None) gives (1 & 0) == 0, so asking
// for None answers true for any value.
constexpr bool HasFlag(ServiceBindingOptions value, ServiceBindingOptions flag) {
    return (value & flag) == flag;
}

}  // namespace Modules::Atrium::Ioc
