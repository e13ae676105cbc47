#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kits/notifications/Notification.h"
#include "kits/notifications/NotificationChannel.h"
#include "kits/notifications/NotificationIntent.h"

namespace Kits::Notifications {

// The control of the local-notification stand-in, for tests and the host: what was registered,
// scheduled and cancelled, and the intent the application was opened with (none by default).
// Every engine reset (Player::Reset) empties it. Safe from any thread.
class Simulator {
public:
    struct Scheduled {
        std::int32_t id = 0;
        std::string channel;
        Notification notification;

        bool operator==(const Scheduled&) const = default;
    };

    static std::vector<NotificationChannel> Channels();
    // Scheduled and not cancelled, in the order they were scheduled.
    static std::vector<Scheduled> ScheduledNotifications();
    // Ids of the notifications cancelled one by one, in order.
    static std::vector<std::int32_t> Cancelled();
    static int CancelAllCount();
    static void SetLastIntent(std::optional<NotificationIntent> intent);
    static void Reset();
};

}  // namespace Kits::Notifications
