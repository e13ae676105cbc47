#pragma once

#include <string>

#include "services/ads_analytics/AdvertisingController.h"
#include "services/ads_analytics/InterstitialModuleImplementor.h"

namespace Modules::Advertising {

// The interstitial controller of the advertising manager (see AdvertisingController). A show
// request answers NotAvailable while an interstitial shows (the one on screen keeps its
// callback) or when no service has one loaded; otherwise the first service in entry order with
// an interstitial shows it, and the show (Error) or hide event answers. Main thread.
class InterstitialController : public AdvertisingController<InterstitialModuleImplementor> {
public:
    // The first entry with an interstitial loaded; `serviceInfo` is the entry asked last.
    bool IsInterstitialAvailable(ServiceInfoPtr& serviceInfo) const;
    bool IsInterstitialAvailable() const;
    void ShowInterstitial(const std::string& placement, ResultCallback callback);
    // Not supported: clears the showing flag, answers Error, then throws NotImplementedException.
    void HideInterstitial(ResultCallback callback);
    // An availability report naming the entry's service; nothing without an entry.
    void SendAdAvailabilityCheck(const std::string& placement, bool available, const ServiceInfo* serviceInfo,
                                 const std::string& errorDescription);
};

}  // namespace Modules::Advertising
