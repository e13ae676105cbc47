#pragma once

#include "kits/billboard/Placement.h"

namespace Kits::Billboard {

// A billboard placement that shows banner ads. Main thread only.
class BannerPlacement : public Placement {
public:
    BannerPlacement() : Placement(PlacementKind::Banner) {}
    BannerPlacement(const BannerPlacement& other) = default;
};

}  // namespace Kits::Billboard
