#pragma once

#include <string>

#include "services/ads_analytics/AdvertisingController.h"
#include "services/ads_analytics/BannerModuleImplementor.h"

namespace Modules::Advertising {

// The banner controller of the advertising manager (see AdvertisingController). A show request
// that finds a banner shows it at the stored placement and is answered by the show event, once;
// any other request is answered at once (Success while a banner shows, NotAvailable when none
// can), so a request waiting for its show event keeps its callback. Hiding always leaves the
// controller idle. Main thread.
class BannerController : public AdvertisingController<BannerModuleImplementor> {
public:
    // The first entry with a banner; every answer is reported (banner reports are dropped by the
    // tracker). `serviceInfo` is set only when one is found.
    bool IsBannerAvailable(const std::string& placement, ServiceInfoPtr& serviceInfo);
    bool IsBannerAvailable(const std::string& placement);
    // A non-empty placement replaces the stored one.
    void ShowBanner(const std::string& placement, ResultCallback callback);
    void ShowBanner(ResultCallback callback);
    // Success when a banner was hidden or none showed; Error when one showed without an active
    // service.
    void HideBanner(ResultCallback callback);

protected:
    void AdvertisingService_OnAdShow(Service* service, AdModule module, Result result, int delay,
                                     const std::string& errorDescription,
                                     const std::string& adIdentifier) override;

private:
    ServiceInfoPtr activeBannerServiceInfo;
};

}  // namespace Modules::Advertising
