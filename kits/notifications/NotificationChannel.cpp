/*
 * Writes a notification channel as a JSON object, with its keys in declaration order and its
 * importance and lock-screen visibility as plain integers.
 */
#include "kits/notifications/NotificationChannel.h"

namespace Kits::Notifications {

nlohmann::ordered_json NotificationChannel::ToJson() const {
    return {{"id", id},
            {"name", name},
            {"description", description},
            {"importance", importance},
            {"canBypassDnd", canBypassDnd},
            {"canShowBadge", canShowBadge},
            {"enableLights", enableLights},
            {"enableVibration", enableVibration},
            {"lockScreenVisibility", lockScreenVisibility}};
}

}  // namespace Kits::Notifications
