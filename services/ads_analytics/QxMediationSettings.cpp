/*
 * Supplies the default adapter and consent class names that the member initializers of a new
 * settings object copy.
 */
#include "services/ads_analytics/QxMediationSettings.h"

namespace Modules::Advertising {

// Filled during static initialization, so a static initializer in another source file must not
// build a settings object: it may run first and copy an empty list.
const std::vector<std::string> QxMediationSettings::DefaultAdapters = {
    "StandInNetworkAdapter", "BannerHouseAdapter", "VideoLoopAdapter",  "PlayableGridAdapter",
    "NativeFeedAdapter",     "RewardHubAdapter",   "InterLinkAdapter", "OpenBidAdapter"};

std::vector<std::string> QxMediationSettings::DefaultConsentApiClassesNames() {
    return {"StandInNetworkConsent", "BannerHouseConsent",  "VideoLoopConsent",   "PlayableGridConsent",
            "NativeFeedConsent",     "RewardHubConsent",    "InterLinkConsent",   "OpenBidConsent",
            "TapStreamConsent",      "AppWaveConsent",      "PixelRowConsent",    "ClipCastConsent",
            "AdMeadowConsent",       "BrightSlotConsent",   "QuietReachConsent",  "NorthTagConsent"};
}

}  // namespace Modules::Advertising
