#pragma once

#include <cstdint>
#include <string>

#include "kits/notifications/Notification.h"

namespace Kits::Notifications {

// The notification the player opened the application from: its id, its channel and the
// notification itself (with its intent data).
struct NotificationIntent {
    std::int32_t id = 0;
    std::string channel;
    Notification notification;

    bool operator==(const NotificationIntent&) const = default;
};

}  // namespace Kits::Notifications
