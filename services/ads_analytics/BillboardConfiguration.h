#pragma once

#include "engine/core/Template.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"

namespace Code::Configs {

// The billboard-ad settings of the billboard service: the two billboard templates and how often
// the tape carries one. Read on the main thread.
struct BillboardConfiguration {
    Engine::AssetRef<Engine::Template> GameplayVideoBillBoard;
    Engine::AssetRef<Engine::Template> GameplayBannerBillBoard;
    // Every NumberGaps-th tape segment carries a billboard; 0 or less: none.
    int NumberGaps = 0;
};
CREAMLINE_SETTINGS_RECORD(BillboardConfiguration, GameplayVideoBillBoard, GameplayBannerBillBoard, NumberGaps)

}  // namespace Code::Configs
