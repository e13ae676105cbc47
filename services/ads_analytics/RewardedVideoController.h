#pragma once

#include <string>

#include "services/ads_analytics/AdvertisingController.h"
#include "services/ads_analytics/RewardedVideoModuleImplementor.h"

namespace Modules::Advertising {

// The rewarded-video controller of the advertising manager (see AdvertisingController). A show
// request answers NotAvailable while a video shows (the one on screen keeps its callback) or
// when no service has one loaded; otherwise the first service in entry order with a video shows
// it, and the show (Error) or hide event answers: Success when the reward was granted, Skip when
// the video was closed early. Main thread.
class RewardedVideoController : public AdvertisingController<RewardedVideoModuleImplementor> {
public:
    // The first entry with a video loaded; `serviceInfo` is the entry asked last.
    bool IsRewardedVideoAvailable(ServiceInfoPtr& serviceInfo) const;
    bool IsRewardedVideoAvailable() const;
    void ShowVideo(const std::string& placement, ResultCallback callback);
    // Not supported: clears the showing flag, answers Error, then throws NotImplementedException.
    void HideRewardedVideo(ResultCallback callback);
    // An availability report naming the entry's service; nothing without an entry.
    void SendAdAvailabilityCheck(const std::string& placement, bool available, const ServiceInfo* serviceInfo,
                                 const std::string& errorDescription);
};

}  // namespace Modules::Advertising
