/*
 * Gives each sort of call site a fixed number, which it reports through Kind().
 */
#pragma once

#include <cstdint>

namespace Modules::Atrium::Ioc {

enum class CallSiteKind : std::int32_t {
    Transient = 0,
    Scope = 1,
    Singleton = 2,
    Activator = 3,
    Constructor = 4,
    Constant = 5,
    Factory = 6,
};

}  // namespace Modules::Atrium::Ioc
