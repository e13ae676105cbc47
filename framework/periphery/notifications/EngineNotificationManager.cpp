/*
 * Translates between the text ids of the callers and the package's 32-bit ids, and fills the
 * package's channel and notification records from the settings. It keeps no state of its own: what
 * is scheduled is known only to the package, so a caller that wants to cancel later must keep the
 * returned id. Scheduling names the channel only by its id, which is why registration has to come
 * first.
 */
#include "framework/periphery/notifications/EngineNotificationManager.h"

#include <cstdint>

#include "engine/Debug.h"
#include "framework/periphery/notifications/EngineNotificationSettings.h"
#include "kits/notifications/NotificationCenter.h"
#include "runtime/Number.h"

namespace Modules::Notification {
namespace {

using Kits::Notifications::NotificationCenter;

// The identifier as a whole number, read as StringExtension.ParseInt reads it.
std::optional<std::int32_t> WholeNumber(const std::string& text) {
    std::int32_t value = 0;
    // An empty optional keeps text that is no number apart from a genuine id 0.
    if (!System::Number::TryParseLenient(text, value)) return std::nullopt;
    return value;
}

}  // namespace

void EngineNotificationManager::Initialize(System::Action<> onCompleteCallback) {
    RegisterNotificationChannel();
    // Runs synchronously, before Initialize returns; if the registration throws, the callback is
    // not called. An empty callback is allowed.
    if (onCompleteCallback) onCompleteCallback();
}

void EngineNotificationManager::RegisterNotificationChannel() {
    // The instance is touched but not kept, since the channel's id, name and description are
    // static constants.
    EngineNotificationSettings::Instance();
    Kits::Notifications::NotificationChannel channel;
    channel.id = EngineNotificationSettings::ChannelId;
    channel.name = EngineNotificationSettings::ChannelName;
    channel.description = EngineNotificationSettings::ChannelDescription;
    channel.importance = kChannelImportance;
    NotificationCenter::RegisterNotificationChannel(std::move(channel));
}

std::string EngineNotificationManager::ScheduleLocalNotification(const std::string& notificationId,
                                                                 const std::string& title, const std::string& text,
                                                                 System::DateTime fireDate,
                                                                 const std::string& intentData) {
    const auto settings = EngineNotificationSettings::Instance();
    Kits::Notifications::Notification notification;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = settings->smallIconName;
    notification.fireTime = fireDate;
    notification.largeIcon = settings->largeIconName;
    notification.intentData = intentData;
    // With "42" the notification is sent under 42 and "42" is returned. With "daily" the package
    // picks the number and that number is returned, so a later ClearNotification needs the
    // returned text; passing "daily" again would cancel nothing.
    if (std::optional<std::int32_t> id = WholeNumber(notificationId)) {
        NotificationCenter::SendNotificationWithExplicitID(std::move(notification),
                                                           EngineNotificationSettings::ChannelId, *id);
        return System::Number::ToString(*id);
    }
    return System::Number::ToString(
        NotificationCenter::SendNotification(std::move(notification), EngineNotificationSettings::ChannelId));
}

void EngineNotificationManager::ClearNotification(const std::string& identifier) {
    std::optional<std::int32_t> id = WholeNumber(identifier);
    if (!id) {
        Engine::Debug::LogError("Notifications: '" + identifier +
                                "' is not a notification id (a whole number); nothing is cancelled.");
        return;
    }
    NotificationCenter::CancelNotification(*id);
}

void EngineNotificationManager::ClearAllNotifications() {
    NotificationCenter::CancelAllNotifications();
}

std::optional<Kits::Notifications::NotificationIntent> EngineNotificationManager::GetLastNotificationIntent() {
    return NotificationCenter::GetLastNotificationIntent();
}

}  // namespace Modules::Notification
