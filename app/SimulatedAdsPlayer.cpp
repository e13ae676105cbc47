/*
 * With the simulator compiled in, Start routes ads to it and AfterFrame presses the close button
 * of a finished ad; AfterFrame relies on the flag Start stored. Without it, Start refuses the
 * option and AfterFrame does nothing.
 */
#include "app/SimulatedAdsPlayer.h"

#include <limits>
#include <ostream>

#include <fmt/format.h>

#ifdef CREAMLINE_AD_SIMULATOR
#include "engine/ui/Button.h"
#include "kits/mediation/Simulator.h"
#include "services/ads_analytics/ad_simulator/AdvertisingEditorCanvas.h"
#include "services/ads_analytics/ad_simulator/SimulatedAds.h"
#endif

namespace App {

#ifdef CREAMLINE_AD_SIMULATOR

bool SimulatedAdsPlayer::Start(bool enabled, std::ostream& out, std::ostream&) {
    enabled_ = enabled;
    // Passed on even when false, so the simulator is switched off explicitly.
    Modules::Advertising::SimulatedAds::Enable(enabled);
    if (!enabled) return true;
    using Kits::Mediation::AdFormat;
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        Kits::Mediation::Simulator::FailNextLoads(format, std::numeric_limits<int>::max());
    Modules::Advertising::AdvertisingEditorCanvas::RegisterTemplates();
    out << "creamline: ads from the development ad simulator; the mediation stand-in fills nothing\n";
    return true;
}

void SimulatedAdsPlayer::AfterFrame(int frame, int width, std::ostream& out) {
    if (!enabled_) return;
    using Modules::Advertising::AdvertisingEditorCanvas;
    AdvertisingEditorCanvas* canvas = AdvertisingEditorCanvas::Prefab().Live();
    // The button must be shown and the countdown at zero or below; at 0.5 seconds left, the ad is
    // looked at again after the next frame.
    if (canvas == nullptr || !canvas->IsCloseButtonShown() || canvas->RemainingTime() > 0.0f) return;
    out << fmt::format("  frame {:>{}}  the player closes the simulated {}\n", frame, width,
                       ToString(canvas->CurrentModule()));
    // Goes through the button's click event, so the canvas's own listeners handle the closing.
    canvas->closeButton->onClick.Invoke();
}

#else

bool SimulatedAdsPlayer::Start(bool enabled, std::ostream&, std::ostream& err) {
    // A run without the option starts normally in this build too.
    if (!enabled) return true;
    err << "creamline: --simulated-ads needs a build with the ad simulator (cmake -DCREAMLINE_AD_SIMULATOR=ON)\n";
    return false;
}

void SimulatedAdsPlayer::AfterFrame(int, int, std::ostream&) {}

#endif

}  // namespace App
