#pragma once

#include "services/ads_analytics/IInsightModules.h"

namespace Modules::Insight {

// The analytics module used when the game's analytics are not to be sent (no settings, or
// shouldSendGameAnalytics off): consent and the user id reach the kit; events, user properties
// and screen names are dropped. Starts at once. Safe from any thread.
class InsightAnalyticsAttribution : public IInsightAnalytics {
public:
    int InitializationPriority() const override { return 0; }
    System::Task<void> Initialize(std::shared_ptr<QxInsightSettings> settings) override;
    void SetUserConsent(bool isConsentAvailable) override;
    void LogEvent(const std::string&, const General::Abstraction::ObjectMap&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetScreenName(const std::string&, const std::string&) override {}
    void SetUserId(const std::string& userId) override;
};

}  // namespace Modules::Insight
