/*
 * Turns ad events into CommonEvents calls, replacing the service by its name and, in most calls,
 * the module and result by text. It keeps no state beyond a constant name table. Requests,
 * responses, expiries and availability checks for banners are dropped here, while their shows,
 * clicks and impression data are sent on.
 */
#include "services/ads_analytics/AdAnalyticsTracker.h"

#include <cstdint>
#include <map>

#include "services/ads_analytics/CommonEvents.h"

namespace Modules::Advertising {

using Analytics::CommonEvents;

// A module outside the table is sent as its decimal number, for example "42", so the event still
// goes out. These texts are passed on in the events, and they differ from the enumerator names in
// case and, for RewardedVideo, in wording.
std::string AdAnalyticsTracker::ModuleType(AdModule module) {
    static const std::map<AdModule, std::string> moduleToType{{AdModule::None, "None"},
                                                              {AdModule::Banner, "banner"},
                                                              {AdModule::Interstitial, "interstitial"},
                                                              {AdModule::RewardedVideo, "rewarded"}};
    auto found = moduleToType.find(module);
    return found != moduleToType.end() ? found->second : std::to_string(static_cast<std::int32_t>(module));
}

void AdAnalyticsTracker::SendAdRequested(const Service& service, AdModule module,
                                         const std::string& adIdentifier) {
    // Returns before anything is sent, so callers may report every module without filtering
    // banners themselves.
    if (module == AdModule::Banner) return;
    CommonEvents::SendAdRequest(service.ServiceName(), ModuleType(module), adIdentifier);
}

void AdAnalyticsTracker::SendAdRespond(const Service& service, AdModule module, int delay, Result result,
                                       const std::string& errorDescription, const std::string& adIdentifier) {
    if (module == AdModule::Banner) return;
    CommonEvents::SendAdRespond(service.ServiceName(), ModuleType(module), delay, ToString(result),
                                errorDescription, adIdentifier);
}

// The service parameter is unnamed because it is not reported; the event carries the ad network's
// name instead. Banners are included, and the JSON text and revenue pass through unchanged.
void AdAnalyticsTracker::SendImpressionDataReceive(const Service&, AdModule module,
                                                   const std::string& adNetworkName,
                                                   const std::string& impressionJsonData,
                                                   const std::string& adIdentifier, double revenue) {
    CommonEvents::SendImpressionData(ModuleType(module), adNetworkName, impressionJsonData, adIdentifier,
                                     revenue);
}

// Takes the result before the delay, the reverse of SendAdRespond, and hands them on in that same
// order. Banners are not filtered out here.
void AdAnalyticsTracker::SendAdShow(const Service& service, AdModule module, Result result, int delay,
                                    const std::string& errorDescription, const std::string& adIdentifier,
                                    const std::string& placement) {
    CommonEvents::SendAdShow(service.ServiceName(), ModuleType(module), ToString(result), delay,
                             errorDescription, adIdentifier, placement);
}

void AdAnalyticsTracker::SendAdClick(const Service& service, AdModule module, const std::string& adIdentifier,
                                     const std::string& placement) {
    CommonEvents::SendAdClick(service.ServiceName(), ModuleType(module), adIdentifier, placement);
}

void AdAnalyticsTracker::SendAdExpire(const Service& service, AdModule module, int delay,
                                      const std::string& adIdentifier) {
    if (module == AdModule::Banner) return;
    CommonEvents::SendAdExpire(service.ServiceName(), ModuleType(module), delay, adIdentifier);
}

void AdAnalyticsTracker::SendAdAvailabilityCheck(const Service& service, AdModule module, bool available,
                                                 const std::string& placement,
                                                 const std::string& errorDescription) {
    if (module == AdModule::Banner) return;
    // Unlike the other events, this one passes the module itself, not the text from ModuleType.
    CommonEvents::SendAdAvailabilityCheck(service.ServiceName(), module, available, placement,
                                          errorDescription);
}

}  // namespace Modules::Advertising
