#pragma once

#include <string>

#include "engine/resources/SettingsRecord.h"
#include "framework/core/singletons/AssetSingleton.h"

namespace Modules::Notification {

// The local notifications' settings asset "EngineNotificationSettings", authored in
// assets/Resources: the application's one channel (fixed) and the icon resources of every
// notification. The three switches are kept for the editor; nothing reads them. Main thread
// only, as every settings asset.
class EngineNotificationSettings : public General::AssetSingleton<EngineNotificationSettings> {
public:
    static constexpr const char* ChannelId = "default_channel";
    static constexpr const char* ChannelName = "Application Notifications";
    static constexpr const char* ChannelDescription = "All application android notifications";

    std::string smallIconName = "app_icon_small";
    std::string largeIconName = "app_icon_large";
    bool showInForeground = true;
    bool defaultEnabledNotifications = true;
    bool autoSendRequest = true;
};

CREAMLINE_SETTINGS_RECORD(EngineNotificationSettings, smallIconName, largeIconName, showInForeground,
                          defaultEnabledNotifications, autoSendRequest)

}  // namespace Modules::Notification
