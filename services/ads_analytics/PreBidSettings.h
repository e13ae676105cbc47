#pragma once

#include <string>

#include "engine/resources/SettingsRecord.h"
#include "framework/core/singletons/AssetSingleton.h"

namespace Modules::Advertising {

// The ad pre-bidding kit's settings asset "PreBidSettings": the application id, the slot of
// each ad module and the size of the rewarded video asked for. Main thread only.
class PreBidSettings : public General::AssetSingleton<PreBidSettings> {
public:
    std::string AppId;
    std::string BannerSlotId;
    std::string InterstitialSlotId;
    std::string RewardedVideoSlotId;
    int RewardedVideoWidth = 320;
    int RewardedVideoHeight = 480;
};

CREAMLINE_SETTINGS_RECORD(PreBidSettings, AppId, BannerSlotId, InterstitialSlotId, RewardedVideoSlotId,
                          RewardedVideoWidth, RewardedVideoHeight)

}  // namespace Modules::Advertising
