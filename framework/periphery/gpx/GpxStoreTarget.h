#pragma once

#include <optional>

#include "framework/core/utilities/PlatformInfo.h"

namespace Modules::Gpx {

// The store target the games-platform wrappers go by: the build's (PlatformInfo::AndroidTarget,
// MainStore) unless a test set another. Safe from any thread.
class GpxStoreTarget {
public:
    static Atrium::AndroidTarget Current();
    // None gives the build's target back.
    static void Set(std::optional<Atrium::AndroidTarget> target);
};

}  // namespace Modules::Gpx
