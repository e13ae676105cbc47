#pragma once

#include <memory>
#include <string>

#include "services/ads_analytics/BannerModuleImplementor.h"
#include "services/ads_analytics/ad_simulator/EditorModuleImplementor.h"

namespace Modules::Advertising {

// The development ad simulator's banner module over its customBannerSettings.
// The simulator service makes it and keeps it. Main thread only.
class AdvertisingEditorBannerModuleImplementor : public EditorModuleImplementor<BannerModuleImplementor> {
public:
    AdvertisingEditorBannerModuleImplementor(Service service, std::shared_ptr<const AdvertisingEditorSettings> settings);

    bool IsBannerAvailable() const override { return available_; }
    void IsBannerAvailable(bool value) override { available_ = value; }
    void ShowBanner(const std::string& placementName) override;
    // Hides the simulated banner with Success.
    void HideBanner() override;
};

}  // namespace Modules::Advertising
