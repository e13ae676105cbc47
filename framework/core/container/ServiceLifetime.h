#pragma once

#include <cstdint>

namespace Modules::Atrium::Ioc {

// How long a resolved service lives.
enum class ServiceLifetime : std::int32_t {
    Singleton = 0,
    Scoped = 1,
    Transient = 2,
};

}  // namespace Modules::Atrium::Ioc
