/*
 * Passes a rewarded video request to the simulator canvas, with the video settings and the
 * rewarded module's own settings.
 */
#include "services/ads_analytics/ad_simulator/AdvertisingEditorRewardedVideoModuleImplementor.h"

#include <utility>

#include "services/ads_analytics/ad_simulator/AdvertisingEditorCanvas.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorSettings.h"

namespace Modules::Advertising {

// Reads through the settings pointer while initializing the base, so a null pointer is not
// allowed.
AdvertisingEditorRewardedVideoModuleImplementor::AdvertisingEditorRewardedVideoModuleImplementor(
    Service service, std::shared_ptr<const AdvertisingEditorSettings> settings)
    : EditorModuleImplementor(service, settings, General::Abstraction::AdModule::RewardedVideo,
                              settings->rewardedVideoModuleSettings) {}

void AdvertisingEditorRewardedVideoModuleImplementor::ShowVideo(const std::string& placementName) {
    // Must run before ShowVideo returns, because it refers to the caller's placement name without
    // copying it.
    ShowOnCanvas(placementName, [this, &placementName](AdvertisingEditorCanvas& canvas, auto answer) {
        const AdvertisingEditorSettings* settings = settings_.get();
        canvas.ShowRewardedVideo(placementName, settings->videoSettings, settings->rewardedVideoModuleSettings,
                                 std::move(answer));
    });
}

}  // namespace Modules::Advertising
