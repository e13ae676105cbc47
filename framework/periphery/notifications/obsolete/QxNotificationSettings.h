#pragma once

#include "engine/math/Color32.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "engine/ui/Texture2D.h"
#include "framework/core/singletons/AssetSingleton.h"

namespace Modules::Notification::Obsolete {

// The older notification settings asset "QxNotificationSettings": the pictures and text colours
// of a notification's custom view. Nothing reads it any more.
class QxNotificationSettings : public General::AssetSingleton<QxNotificationSettings> {
public:
    Engine::AssetRef<Engine::Texture2D> NotificationIconTexture;
    Engine::AssetRef<Engine::Texture2D> ViewIconTexture;
    Engine::AssetRef<Engine::Texture2D> ViewBackgroundTexture;
    Engine::Color32 TitleColor{0, 0, 0, 255};
    Engine::Color32 DescriptionColor{0, 0, 0, 255};
};

CREAMLINE_SETTINGS_RECORD(QxNotificationSettings, NotificationIconTexture, ViewIconTexture, ViewBackgroundTexture,
                          TitleColor, DescriptionColor)

}  // namespace Modules::Notification::Obsolete
