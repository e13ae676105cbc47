#pragma once

#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "game/shell/ContentAsset.h"
#include "game/shell/ContentItemInfo.h"

namespace Code {

// The stored record of one content item in the resource store, beside the content library: its
// description and a reference to its template (by resource path; no reference, or a path that
// holds no template, gives none). Main thread only.
struct ContentItem {
    ContentItemInfo Info;
    Engine::AssetRef<ContentAsset> Asset;
};
CREAMLINE_SETTINGS_RECORD(ContentItem, Info, Asset)

}  // namespace Code
