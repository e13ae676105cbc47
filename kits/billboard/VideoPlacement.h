#pragma once

#include "kits/billboard/Placement.h"

namespace Kits::Billboard {

// A billboard placement that plays video ads. Main thread only.
class VideoPlacement : public Placement {
public:
    VideoPlacement() : Placement(PlacementKind::Video) {}
    VideoPlacement(const VideoPlacement& other) = default;
};

}  // namespace Kits::Billboard
