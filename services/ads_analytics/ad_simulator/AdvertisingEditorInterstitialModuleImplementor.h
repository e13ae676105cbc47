#pragma once

#include <memory>
#include <string>

#include "services/ads_analytics/InterstitialModuleImplementor.h"
#include "services/ads_analytics/ad_simulator/EditorModuleImplementor.h"

namespace Modules::Advertising {

// The development ad simulator's interstitial module over its interstitialModuleSettings.
// The simulator service makes it and keeps it. Main thread only.
class AdvertisingEditorInterstitialModuleImplementor : public EditorModuleImplementor<InterstitialModuleImplementor> {
public:
    AdvertisingEditorInterstitialModuleImplementor(Service service, std::shared_ptr<const AdvertisingEditorSettings> settings);

    bool IsInterstitialAvailable() const override { return available_; }
    void IsInterstitialAvailable(bool value) override { available_ = value; }
    void ShowInterstitial(const std::string& placementName) override;
};

}  // namespace Modules::Advertising
