#pragma once

#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "engine/ui/Sprite.h"

namespace Code {

// The icons of one content item without its template, stored beside the item's record under the
// item's path followed by FILE_NAME_POSTFIX. Lists and boxes that show items load these. Main
// thread only.
struct ContentItemIconRef {
    static constexpr const char* FILE_NAME_POSTFIX = "_iconRef";

    Engine::AssetRef<Engine::Sprite> Icon;
    Engine::AssetRef<Engine::Sprite> AlternativeIcon;
    Engine::AssetRef<Engine::Sprite> AlternativeIcon2;
};
CREAMLINE_SETTINGS_RECORD(ContentItemIconRef, Icon, AlternativeIcon, AlternativeIcon2)

}  // namespace Code
