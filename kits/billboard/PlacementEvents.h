#pragma once

#include <string>

#include "runtime/Event.h"

namespace Kits::Billboard {

// The billboard kit's placement events. Each carries the placement's id (Placement::Id); failed
// also carries the error text. Raised on the main thread.
struct PlacementEvents {
    System::Event<std::string> OnAdLoaded;
    System::Event<std::string> OnAdClicked;
    System::Event<std::string> OnAdViewable;
    System::Event<std::string> OnAdVisible;
    System::Event<std::string, std::string> OnAdFailed;
    System::Event<std::string> OnNoAd;
};

}  // namespace Kits::Billboard
