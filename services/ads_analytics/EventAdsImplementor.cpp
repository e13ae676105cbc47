/*
 * Turns a network module's callbacks into events. Each raiser adds the service given at
 * construction and the module answered by the subclass, then passes its arguments to the matching
 * event, where a controller can pick them up. The raisers keep no record of what was raised, so
 * the calling module decides their order.
 */
#include "services/ads_analytics/EventAdsImplementor.h"

namespace Modules::Advertising {

// AdModule() is pure virtual in this class, so no raiser may run from this constructor.
EventAdsImplementor::EventAdsImplementor(Service advertisingService)
    : advertisingService_(advertisingService) {}

void EventAdsImplementor::Invoke_OnImpressionDataReceive(const std::string& impressionJsonData,
                                                         const std::string& adNetworkName,
                                                         const std::string& adIdentifier, double revenue) {
    // The network name and the impression text have the same type, so swapping them here or at a
    // call would compile unnoticed.
    onImpressionDataReceive_.Raise(advertisingService_, AdModule(), adNetworkName, impressionJsonData,
                                   adIdentifier, revenue);
}

void EventAdsImplementor::Invoke_OnAdRequested(const std::string& adIdentifier) {
    onAdRequested_.Raise(advertisingService_, AdModule(), adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdClick(const std::string& adIdentifier) {
    onAdClick_.Raise(advertisingService_, AdModule(), adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdExpire(int delay, const std::string& adIdentifier) {
    onAdExpire_.Raise(advertisingService_, AdModule(), delay, adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdRespond(int delay, Result responseResultType,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier) {
    // The delay comes before the result here, while the show and started events take the result
    // first.
    onAdRespond_.Raise(advertisingService_, AdModule(), delay, responseResultType, errorDescription,
                       adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdShow(Result responseResultType, int delay,
                                          const std::string& errorDescription,
                                          const std::string& adIdentifier) {
    onAdShow_.Raise(advertisingService_, AdModule(), responseResultType, delay, errorDescription,
                    adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdStarted(Result responseResultType, int delay,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier, const ObjectMap& data) {
    onAdStarted_.Raise(advertisingService_, AdModule(), responseResultType, delay, errorDescription,
                       adIdentifier, data);
}

void EventAdsImplementor::Invoke_OnAdHide(Result responseResultType, const std::string& errorDescription,
                                          const std::string& adIdentifier, const std::string& adPlacement,
                                          const std::string& result, const ObjectMap& data) {
    // Two results travel together: responseResultType is a Result value, result a plain string. A
    // hide carries no delay.
    onAdHide_.Raise(advertisingService_, AdModule(), responseResultType, errorDescription, adIdentifier,
                    adPlacement, result, data);
}

}  // namespace Modules::Advertising
