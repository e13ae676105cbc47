#pragma once

#include <string>
#include <vector>

#include "services/ads_analytics/AdAnalyticsTracker.h"

namespace Testing {

// An ad analytics tracker that writes down every report as one line, e.g.
// "availability fake Interstitial false BeforeResult NoAdAvailable", and passes nothing on.
class RecordingAdTracker : public Modules::Advertising::AdAnalyticsTracker {
public:
    void SendAdRequested(const Service& service, AdModule module, const std::string& adIdentifier) override;
    void SendAdRespond(const Service& service, AdModule module, int delay, Result result,
                       const std::string& errorDescription, const std::string& adIdentifier) override;
    void SendImpressionDataReceive(const Service& service, AdModule module, const std::string& adNetworkName,
                                   const std::string& impressionJsonData, const std::string& adIdentifier,
                                   double revenue) override;
    void SendAdShow(const Service& service, AdModule module, Result result, int delay,
                    const std::string& errorDescription, const std::string& adIdentifier,
                    const std::string& placement) override;
    void SendAdClick(const Service& service, AdModule module, const std::string& adIdentifier,
                     const std::string& placement) override;
    void SendAdExpire(const Service& service, AdModule module, int delay,
                      const std::string& adIdentifier) override;
    void SendAdAvailabilityCheck(const Service& service, AdModule module, bool available,
                                 const std::string& placement, const std::string& errorDescription) override;

    std::vector<std::string> lines;
    // The lines that start with the word ("availability", "respond", "show", ...).
    std::vector<std::string> Of(const std::string& word) const;
};

}  // namespace Testing
