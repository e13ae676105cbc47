#pragma once

#include <string>

#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/IAdvertisingService.h"

namespace Modules::Advertising {

// Turns the ad controllers' reports into the framework's common events, with the service's name
// and the module's word ("banner", "interstitial", "rewarded"). Banner requests, responses,
// expiries and availability checks are not reported. Owned by the advertising manager and shared
// with its controllers; main thread.
class AdAnalyticsTracker {
public:
    using AdModule = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;
    using Service = General::Abstraction::IAdvertisingService;

    virtual ~AdAnalyticsTracker() = default;

    virtual void SendAdRequested(const Service& service, AdModule module, const std::string& adIdentifier);
    virtual void SendAdRespond(const Service& service, AdModule module, int delay, Result result,
                               const std::string& errorDescription, const std::string& adIdentifier);
    virtual void SendImpressionDataReceive(const Service& service, AdModule module,
                                           const std::string& adNetworkName,
                                           const std::string& impressionJsonData,
                                           const std::string& adIdentifier, double revenue);
    virtual void SendAdShow(const Service& service, AdModule module, Result result, int delay,
                            const std::string& errorDescription, const std::string& adIdentifier,
                            const std::string& placement);
    virtual void SendAdClick(const Service& service, AdModule module, const std::string& adIdentifier,
                             const std::string& placement);
    virtual void SendAdExpire(const Service& service, AdModule module, int delay,
                              const std::string& adIdentifier);
    virtual void SendAdAvailabilityCheck(const Service& service, AdModule module, bool available,
                                         const std::string& placement, const std::string& errorDescription);

    // "None", "banner", "interstitial", "rewarded"; the number of any other value.
    static std::string ModuleType(AdModule module);
};

}  // namespace Modules::Advertising
