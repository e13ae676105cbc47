#pragma once

#include <cstdint>

namespace Modules::Atrium {

// The Android store a build is made for.
enum class AndroidTarget : std::int32_t { None = 0, MainStore = 1, StoreTwo = 2, StoreThree = 3, StoreFour = 4 };

struct PlatformInfo {
    // Fixed when the build is made; this build targets the main store.
    static constexpr Modules::Atrium::AndroidTarget AndroidTarget = Modules::Atrium::AndroidTarget::MainStore;
};

}  // namespace Modules::Atrium
