#pragma once

#include <memory>
#include <string>

#include "kits/mediation/AdInfo.h"
#include "services/ads_analytics/BannerModuleImplementor.h"
#include "services/ads_analytics/MediationLoadTimes.h"

namespace Kits::PreBid {
class BidRequest;
}

namespace Modules::Advertising {

class QxMediationSettings;
class PreBidSettings;

// The mediation service's banner module over the mediation kit's banner of `BannerId`. Every
// load asks the pre-bid kit for a banner bid (dropping the previous request's fetch), then
// creates the banner, which the kit loads; a failed load is tried again after 2, 4, ... 64
// seconds. The service makes it and keeps it; it hears the kit's banner events from its
// construction to its destruction. Main thread only.
class MediationBannerModuleImplementor : public BannerModuleImplementor {
public:
    MediationBannerModuleImplementor(Service service, std::shared_ptr<const QxMediationSettings> settings,
                                     std::shared_ptr<const PreBidSettings> preBidSettings);
    ~MediationBannerModuleImplementor() override;

    bool IsBannerAvailable() const override { return isBannerAvailable_; }
    void IsBannerAvailable(bool value) override { isBannerAvailable_ = value; }
    void ShowBanner(const std::string& placementName) override;
    void HideBanner() override;
    void LoadBanner();

    std::string BannerId() const;
    Kits::Mediation::BannerPosition BannerPosition() const;
    // The tablet size when the kit reports a tablet, else the phone size.
    int BannerWidth() const;
    int BannerHeight() const;
    int ResponseDelay() const { return times_.ResponseDelay(); }
    int ShowDelay() const { return times_.ShowDelay(); }
    int RetryAttempt() const { return times_.retryAttempt; }

private:
    void OnLoaded(std::string adUnitId, Kits::Mediation::AdInfo info);
    void OnLoadFailed(std::string adUnitId, Kits::Mediation::ErrorInfo error);
    void OnClicked(std::string adUnitId, Kits::Mediation::AdInfo info);
    void OnRevenuePaid(std::string adUnitId, Kits::Mediation::AdInfo info);
    void Subscribe(bool on);

    std::shared_ptr<const QxMediationSettings> settings_;
    std::shared_ptr<const PreBidSettings> preBidSettings_;
    MediationLoadTimes times_;
    bool isBannerAvailable_ = false;
    std::shared_ptr<Kits::PreBid::BidRequest> bannerAdRequest_;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);  // told to pre-bid answers and retries
};

}  // namespace Modules::Advertising
