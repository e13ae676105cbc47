#pragma once

#include <string>

#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/ObjectMap.h"
#include "runtime/Event.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {
class IAdvertisingService;
}

namespace Modules::Advertising {

// The event contract of one ad module (rewarded video, interstitial or banner) of one ad network
// service. Each raiser fills in its own service and module. Revenue stays a double.
class IEventAds {
public:
    using Service = General::Abstraction::IAdvertisingService*;
    using AdModule = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;
    using ObjectMap = General::Abstraction::ObjectMap;

    // (service, module, ad network name, impression JSON text, ad identifier, revenue): the raiser
    // takes the impression text first and raises with the network name first.
    using ImpressionDataReceiveEvent =
        System::Event<Service, AdModule, std::string, std::string, std::string, double>;
    // (service, module, ad identifier)
    using AdRequestedEvent = System::Event<Service, AdModule, std::string>;
    // (service, module, delay, result, error description, ad identifier)
    using AdRespondEvent = System::Event<Service, AdModule, int, Result, std::string, std::string>;
    // (service, module, result, delay, error description, ad identifier)
    using AdShowEvent = System::Event<Service, AdModule, Result, int, std::string, std::string>;
    // (service, module, result, delay, error description, ad identifier, extra data)
    using AdStartedEvent = System::Event<Service, AdModule, Result, int, std::string, std::string, ObjectMap>;
    // (service, module, result, error description, ad identifier, placement, result text, extra data)
    using AdHideEvent =
        System::Event<Service, AdModule, Result, std::string, std::string, std::string, std::string, ObjectMap>;
    // (service, module, ad identifier)
    using AdClickEvent = System::Event<Service, AdModule, std::string>;
    // (service, module, delay, ad identifier)
    using AdExpireEvent = System::Event<Service, AdModule, int, std::string>;

    virtual ~IEventAds() = default;

    virtual ImpressionDataReceiveEvent& OnImpressionDataReceive() = 0;
    virtual AdRequestedEvent& OnAdRequested() = 0;
    virtual AdRespondEvent& OnAdRespond() = 0;
    virtual AdShowEvent& OnAdShow() = 0;
    virtual AdStartedEvent& OnAdStarted() = 0;
    virtual AdHideEvent& OnAdHide() = 0;
    virtual AdClickEvent& OnAdClick() = 0;
    virtual AdExpireEvent& OnAdExpire() = 0;

    virtual void Invoke_OnImpressionDataReceive(const std::string& impressionJsonData, const std::string& adNetworkName,
                                                const std::string& adIdentifier, double revenue) = 0;
    virtual void Invoke_OnAdRequested(const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdRespond(int delay, Result responseResultType, const std::string& errorDescription,
                                    const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdShow(Result responseResultType, int delay, const std::string& errorDescription,
                                 const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdHide(Result responseResultType, const std::string& errorDescription,
                                 const std::string& adIdentifier, const std::string& adPlacement,
                                 const std::string& result, const ObjectMap& data) = 0;
    virtual void Invoke_OnAdClick(const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdExpire(int delay, const std::string& adIdentifier) = 0;
};

}  // namespace Modules::Advertising

CREAMLINE_DECLARE_TYPE(Modules::Advertising::IEventAds);
