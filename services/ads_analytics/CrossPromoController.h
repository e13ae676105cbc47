#pragma once

#include <string>

#include "services/ads_analytics/AdvertisingController.h"
#include "services/ads_analytics/CrossPromoModuleImplementor.h"

namespace Modules::Advertising {

// The cross-promotion interstitial controller of the advertising manager (see
// AdvertisingController). It counts the day's cross-promotion interstitials in the preferences
// store ("interstitialTimesShown", and "interstitialFirstShown", the Unix time of the day's
// first one, -1 before it), without saving the store. A day lasts 86400 seconds from its first
// show; the reset after it writes only what changes, so availability checks never write the
// store while nothing is shown. Unix time from System::Clock; main thread.
class CrossPromoController : public AdvertisingController<CrossPromoModuleImplementor> {
public:
    static constexpr const char* InterstitialTimesShownKey = "interstitialTimesShown";
    static constexpr const char* InterstitialFirstShownKey = "interstitialFirstShown";

    // Runs the daily reset, then finds the first entry with an interstitial; `serviceInfo` is set
    // only when one is found.
    bool IsInterstitialAvailable(const std::string& placement, ServiceInfoPtr& serviceInfo);
    bool IsInterstitialAvailable(const std::string& placement);
    void ShowInterstitial(const std::string& placement, ResultCallback callback);
    // When the day that began with its first show is over, starts a new one: count 0, no first show.
    void UpdateInterstitialDailyData();
    // Cross-promotion interstitials shown today.
    int InterstitialTimesShown() const;

protected:
    void AdvertisingService_OnAdShow(Service* service, AdModule module, Result result, int delay,
                                     const std::string& errorDescription,
                                     const std::string& adIdentifier) override;
};

}  // namespace Modules::Advertising
