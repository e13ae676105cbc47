#pragma once

#include <vector>

#include "framework/core/contracts/AdModule.h"
#include "framework/core/singletons/AssetSingleton.h"
#include "services/ads_analytics/ad_simulator/AdModuleSettings.h"

namespace Modules::Advertising {

// The development ad simulator's settings asset, loaded by its class name ("AdvertisingEditorSettings");
// a missing asset gives these defaults. Main thread only.
class AdvertisingEditorSettings : public General::AssetSingleton<AdvertisingEditorSettings> {
public:
    General::Abstraction::AdModule supportedModules = General::Abstraction::AdModule::RewardedVideo |
                                                      General::Abstraction::AdModule::Interstitial |
                                                      General::Abstraction::AdModule::Banner;
    CustomBannerSettings customBannerSettings;
    VideoSettings videoSettings;
    InterstitialSettings interstitialModuleSettings;
    RewardedVideoSettings rewardedVideoModuleSettings;

    const CustomBannerSettings& EditorBannerSettings() const { return customBannerSettings; }
    const VideoSettings& EditorVideoSettings() const { return videoSettings; }
    const InterstitialSettings& EditorInterstitialModuleSettings() const { return interstitialModuleSettings; }
    const RewardedVideoSettings& EditorRewardedVideoModuleSettings() const { return rewardedVideoModuleSettings; }

    // The modules of this object's module settings (banner, interstitial, rewarded video) that
    // supportedModules holds, in that order.
    std::vector<General::Abstraction::AdModule> SupportedModules() const;
};

}  // namespace Modules::Advertising
