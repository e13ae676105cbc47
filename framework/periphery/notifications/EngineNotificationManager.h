#pragma once

#include <optional>
#include <string>

#include "kits/notifications/NotificationIntent.h"
#include "runtime/DateTime.h"
#include "runtime/Delegate.h"

namespace Modules::Notification {

// The static front over the local-notification package: registers the application's channel
// (Initialize first), schedules notifications on it with the settings' icons and answers the
// package's id as decimal text, cancels one by that text or all, and reads the intent of the
// notification that opened the application. A notification id that is a whole number is the
// package's id for the notification, so scheduling under it again replaces the notification;
// other ids leave the choice to the package. An identifier to cancel that is not a whole number
// is logged and cancels nothing. Errors of the package pass to the caller. Main thread only.
class EngineNotificationManager {
public:
    static constexpr int kChannelImportance = 3;  // the package's default importance

    static void Initialize(System::Action<> onCompleteCallback);
    static void RegisterNotificationChannel();
    static std::string ScheduleLocalNotification(const std::string& notificationId, const std::string& title,
                                                 const std::string& text, System::DateTime fireDate,
                                                 const std::string& intentData);
    static void ClearNotification(const std::string& identifier);
    static void ClearAllNotifications();
    static std::optional<Kits::Notifications::NotificationIntent> GetLastNotificationIntent();
};

}  // namespace Modules::Notification
