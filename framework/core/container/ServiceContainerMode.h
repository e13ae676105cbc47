/*
 * Names the container modes; ServiceContainer accepts this one.
 */
#pragma once

#include <cstdint>

namespace Modules::Atrium::Ioc {

enum class ServiceContainerMode : std::int32_t {
    RuntimeMultiThread = 0,
};

}  // namespace Modules::Atrium::Ioc
