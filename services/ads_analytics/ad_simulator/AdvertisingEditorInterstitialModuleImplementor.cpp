/*
 * Passes an interstitial request to the simulator canvas together with the shared video settings
 * and the interstitial's own settings.
 */
#include "services/ads_analytics/ad_simulator/AdvertisingEditorInterstitialModuleImplementor.h"

#include <utility>

#include "services/ads_analytics/ad_simulator/AdvertisingEditorCanvas.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorSettings.h"

namespace Modules::Advertising {

// The settings must not be null: they are dereferenced here to reach the interstitial part.
AdvertisingEditorInterstitialModuleImplementor::AdvertisingEditorInterstitialModuleImplementor(
    Service service, std::shared_ptr<const AdvertisingEditorSettings> settings)
    : EditorModuleImplementor(service, settings, General::Abstraction::AdModule::Interstitial,
                              settings->interstitialModuleSettings) {}

void AdvertisingEditorInterstitialModuleImplementor::ShowInterstitial(const std::string& placementName) {
    // The placement name is captured by reference, so this lambda is valid only until
    // ShowInterstitial returns.
    ShowOnCanvas(placementName, [this, &placementName](AdvertisingEditorCanvas& canvas, auto answer) {
        const AdvertisingEditorSettings* settings = settings_.get();
        canvas.ShowInterstitial(placementName, settings->videoSettings, settings->interstitialModuleSettings,
                                std::move(answer));
    });
}

}  // namespace Modules::Advertising
