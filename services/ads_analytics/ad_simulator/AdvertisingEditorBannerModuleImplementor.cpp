/*
 * Connects the simulated banner module to the editor canvas, handing it the banner settings to
 * show and a Success result to hide.
 */
#include "services/ads_analytics/ad_simulator/AdvertisingEditorBannerModuleImplementor.h"

#include <utility>

#include "services/ads_analytics/ad_simulator/AdvertisingEditorCanvas.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorSettings.h"

namespace Modules::Advertising {

// `settings` is not moved into the base because another argument reads through it, and the order
// of evaluation is not fixed.
AdvertisingEditorBannerModuleImplementor::AdvertisingEditorBannerModuleImplementor(
    Service service, std::shared_ptr<const AdvertisingEditorSettings> settings)
    : EditorModuleImplementor(service, settings, General::Abstraction::AdModule::Banner,
                              settings->customBannerSettings) {}

void AdvertisingEditorBannerModuleImplementor::ShowBanner(const std::string& placementName) {
    // Holds placementName by reference, so it may run only while the caller's string exists.
    ShowOnCanvas(placementName, [this, &placementName](AdvertisingEditorCanvas& canvas, auto answer) {
        const AdvertisingEditorSettings* settings = settings_.get();
        canvas.ShowBanner(placementName, settings->customBannerSettings, std::move(answer));
    });
}

void AdvertisingEditorBannerModuleImplementor::HideBanner() {
    // Without a live canvas there is nothing to hide.
    if (AdvertisingEditorCanvas* canvas = AdvertisingEditorCanvas::Prefab().Live())
        canvas->HideAdView(General::Abstraction::AdModule::Banner, Result::Success);
}

}  // namespace Modules::Advertising
