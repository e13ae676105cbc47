#pragma once

#include <string>

#include "runtime/Event.h"
#include "runtime/Type.h"

namespace Kits::Mediation {

// Where the kit places a banner on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

const char* ToString(BannerPosition position);

// What the kit tells of an ad it loaded or showed. Revenue stays a double.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;  // "BANNER", "INTER", "REWARDED"
    std::string networkName;
    std::string networkPlacement;
    std::string creativeIdentifier;
    std::string placement;  // the placement given to the show, else ""
    double revenue = 0.0;
};

// Why a load or a display failed.
struct ErrorInfo {
    int code = 0;
    std::string message;
    std::string adLoadFailureInfo;
};

// The events of one ad format. Each is raised on the main thread.
struct AdEvents {
    System::Event<std::string, AdInfo> OnAdLoaded;                 // (ad unit id, info)
    System::Event<std::string, ErrorInfo> OnAdLoadFailed;          // (ad unit id, error)
    System::Event<std::string, AdInfo> OnAdDisplayed;
    System::Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailed;
    System::Event<std::string, AdInfo> OnAdClicked;
    System::Event<std::string, AdInfo> OnAdHidden;
    System::Event<std::string, AdInfo> OnAdRevenuePaid;
    System::Event<std::string, AdInfo> OnAdReceivedReward;  // rewarded ads only
};

}  // namespace Kits::Mediation

CREAMLINE_DECLARE_TYPE(Kits::Mediation::BannerPosition);
