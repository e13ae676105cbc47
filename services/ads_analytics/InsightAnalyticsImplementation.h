#pragma once

#include "services/ads_analytics/IInsightModules.h"

namespace Modules::Insight {

// The analytics module over the kit: consent switches the kit's collection (on only with
// consent), events become kit parameters in map order (ToPlatformParameters), user properties,
// ids and screen views pass through. Starts at once. Safe from any thread (the kit is).
class InsightAnalyticsImplementation : public IInsightAnalytics {
public:
    int InitializationPriority() const override { return 0; }
    System::Task<void> Initialize(std::shared_ptr<QxInsightSettings> settings) override;
    void SetUserConsent(bool isConsentAvailable) override;
    void LogEvent(const std::string& eventName, const General::Abstraction::ObjectMap& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    // The kit's screen view with one text parameter: the screen's name, valued its class.
    void SetScreenName(const std::string& screenName, const std::string& screenClass) override;
    void SetUserId(const std::string& userId) override;
};

}  // namespace Modules::Insight
