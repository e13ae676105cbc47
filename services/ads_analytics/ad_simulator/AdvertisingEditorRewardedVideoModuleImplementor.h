#pragma once

#include <memory>
#include <string>

#include "services/ads_analytics/RewardedVideoModuleImplementor.h"
#include "services/ads_analytics/ad_simulator/EditorModuleImplementor.h"

namespace Modules::Advertising {

// The development ad simulator's rewarded video module over its rewardedVideoModuleSettings.
// The simulator service makes it and keeps it. Main thread only.
class AdvertisingEditorRewardedVideoModuleImplementor : public EditorModuleImplementor<RewardedVideoModuleImplementor> {
public:
    AdvertisingEditorRewardedVideoModuleImplementor(Service service, std::shared_ptr<const AdvertisingEditorSettings> settings);

    bool IsVideoAvailable() const override { return available_; }
    void IsVideoAvailable(bool value) override { available_ = value; }
    void ShowVideo(const std::string& placementName) override;
};

}  // namespace Modules::Advertising
