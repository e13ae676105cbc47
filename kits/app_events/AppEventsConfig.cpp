/*
 * Lays out the configuration as JSON for the outbox line of an activation.
 */
#include "kits/app_events/AppEventsConfig.h"

namespace Kits::AppEvents {

nlohmann::ordered_json AppEventsConfig::ToJson() const {
    // The name "apiKey" must match the one Record in AppEvents.cpp passes to the masking.
    return {{"apiKey", apiKey},
            {"sessionTimeoutSec", sessionTimeoutSec},
            {"logs", logs},
            {"handleFirstActivationAsUpdate", handleFirstActivationAsUpdate},
            {"statisticsSending", statisticsSending},
            {"locationTracking", locationTracking},
            {"revenueAutoTracking", revenueAutoTracking}};
}

}  // namespace Kits::AppEvents
