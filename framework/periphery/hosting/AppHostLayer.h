#pragma once

#include <cstdint>

namespace Modules::Atrium::Hosting {

// Layers of plug-ins and lifecycle handlers. Higher layers start first and stop last.
enum class AppHostLayer : std::int32_t {
    Application = 0,
    Default = 0,
    PreApplication = 10,
    PostInternal = 90,
    Internal = 100,
};

}  // namespace Modules::Atrium::Hosting
