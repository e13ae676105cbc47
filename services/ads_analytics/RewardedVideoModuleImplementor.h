#pragma once

#include "services/ads_analytics/EventAdsImplementor.h"
#include "services/ads_analytics/IRewardedVideo.h"

namespace Modules::Advertising {

// Base of an ad network's rewarded-video module. After ShowVideo it raises started, then show
// (Success, or Error and nothing more), and once the video closes one hide: Success with
// "clicked" or "watched" when the reward was granted, Skip with "canceled" when not.
class RewardedVideoModuleImplementor : public EventAdsImplementor, public IRewardedVideo {
public:
    explicit RewardedVideoModuleImplementor(Service advertisingService);

    General::Abstraction::AdModule AdModule() const override;
};

}  // namespace Modules::Advertising
