#pragma once

#include <string>

#include "framework/core/contracts/IEventAds.h"

namespace Modules::Advertising {

// Base of every ad module implementor: the eight events of one module of one ad network service,
// and their raisers. Each raiser sends the owning service and this implementor's module first,
// then its own arguments, and does nothing while no handler is subscribed. The impression raiser
// takes the impression text before the network name and raises with the network name first.
//
// The owning service (given to the constructor, not owned) outlives its implementors. Handlers
// may be added and removed from any thread; the raisers run on the main thread.
class EventAdsImplementor : public IEventAds {
public:
    explicit EventAdsImplementor(Service advertisingService);

    ImpressionDataReceiveEvent& OnImpressionDataReceive() override { return onImpressionDataReceive_; }
    AdRequestedEvent& OnAdRequested() override { return onAdRequested_; }
    AdRespondEvent& OnAdRespond() override { return onAdRespond_; }
    AdShowEvent& OnAdShow() override { return onAdShow_; }
    AdStartedEvent& OnAdStarted() override { return onAdStarted_; }
    AdHideEvent& OnAdHide() override { return onAdHide_; }
    AdClickEvent& OnAdClick() override { return onAdClick_; }
    AdExpireEvent& OnAdExpire() override { return onAdExpire_; }

    void Invoke_OnImpressionDataReceive(const std::string& impressionJsonData,
                                        const std::string& adNetworkName, const std::string& adIdentifier,
                                        double revenue) override;
    void Invoke_OnAdRequested(const std::string& adIdentifier) override;
    void Invoke_OnAdClick(const std::string& adIdentifier) override;
    void Invoke_OnAdExpire(int delay, const std::string& adIdentifier) override;

    // The module this implementor serves.
    virtual General::Abstraction::AdModule AdModule() const = 0;

    void Invoke_OnAdRespond(int delay, Result responseResultType, const std::string& errorDescription,
                            const std::string& adIdentifier) override;
    void Invoke_OnAdShow(Result responseResultType, int delay, const std::string& errorDescription,
                         const std::string& adIdentifier) override;
    virtual void Invoke_OnAdStarted(Result responseResultType, int delay, const std::string& errorDescription,
                                    const std::string& adIdentifier, const ObjectMap& data);
    void Invoke_OnAdHide(Result responseResultType, const std::string& errorDescription,
                         const std::string& adIdentifier, const std::string& adPlacement,
                         const std::string& result, const ObjectMap& data) override;

    Service AdvertisingService() const { return advertisingService_; }

private:
    Service advertisingService_;
    ImpressionDataReceiveEvent onImpressionDataReceive_;
    AdRequestedEvent onAdRequested_;
    AdRespondEvent onAdRespond_;
    AdShowEvent onAdShow_;
    AdStartedEvent onAdStarted_;
    AdHideEvent onAdHide_;
    AdClickEvent onAdClick_;
    AdExpireEvent onAdExpire_;
};

}  // namespace Modules::Advertising
