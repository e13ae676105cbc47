#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kits/notifications/Notification.h"
#include "kits/notifications/NotificationChannel.h"
#include "kits/notifications/NotificationIntent.h"

namespace Kits::Notifications {

// The local-notification package stand-in: channels, notifications scheduled on them by id,
// cancelling, and the intent of the notification that opened the application (set by
// Simulator). Every call is a line of the outbox "notifications". Safe from any thread.
class NotificationCenter {
public:
    // Registers the channel, replacing one of the same id.
    static void RegisterNotificationChannel(NotificationChannel channel);
    // Schedules the notification and answers its id, a new one from 1 up. A channel that was
    // not registered is logged as a warning; the notification is kept all the same.
    static std::int32_t SendNotification(Notification notification, const std::string& channelId);
    // As SendNotification with the caller's id: a notification scheduled under that id before is
    // replaced.
    static void SendNotificationWithExplicitID(Notification notification, const std::string& channelId,
                                               std::int32_t id);
    // Cancels the notification of that id, if any.
    static void CancelNotification(std::int32_t id);
    static void CancelAllNotifications();
    static std::optional<NotificationIntent> GetLastNotificationIntent();
};

}  // namespace Kits::Notifications
