/*
 * Converts a notification to JSON and compares two notifications field by field.
 */
#include "kits/notifications/Notification.h"

#include "runtime/Number.h"

namespace Kits::Notifications {

// Keys keep the order written here because the JSON type is ordered. The repeat interval becomes a
// number of seconds, so 90 minutes is written as 5400.
nlohmann::ordered_json Notification::ToJson() const {
    return {{"title", title},
            {"text", text},
            {"smallIcon", smallIcon},
            {"fireTime", fireTime.ToUniversalTime().ToString("o")},
            {"largeIcon", largeIcon},
            {"intentData", intentData},
            {"repeatIntervalSeconds", repeatInterval.TotalSeconds()},
            {"number", number},
            {"shouldAutoCancel", shouldAutoCancel},
            {"group", group}};
}

// The kind of the fire time is compared as well as its value, so notifications whose times differ
// only in kind are unequal.
bool Notification::operator==(const Notification& other) const {
    return title == other.title && text == other.text && smallIcon == other.smallIcon &&
           fireTime == other.fireTime && fireTime.Kind() == other.fireTime.Kind() && largeIcon == other.largeIcon &&
           intentData == other.intentData && repeatInterval == other.repeatInterval && number == other.number &&
           shouldAutoCancel == other.shouldAutoCancel && group == other.group;
}

}  // namespace Kits::Notifications
