/*
 * Passes just the consent switch and the user id to the kit, and has no start-up work of its own,
 * so Initialize returns a finished task and leaves the settings unread.
 */
#include "services/ads_analytics/InsightAnalyticsAttribution.h"

#include "kits/analytics_platform/AnalyticsPlatform.h"

namespace Modules::Insight {

System::Task<void> InsightAnalyticsAttribution::Initialize(std::shared_ptr<QxInsightSettings>) {
    return System::Task<void>::CompletedTask();
}

void InsightAnalyticsAttribution::SetUserConsent(bool isConsentAvailable) {
    Kits::AnalyticsPlatform::AnalyticsPlatform::SetAnalyticsCollectionEnabled(isConsentAvailable);
}

void InsightAnalyticsAttribution::SetUserId(const std::string& userId) {
    Kits::AnalyticsPlatform::AnalyticsPlatform::SetUserId(userId);
}

}  // namespace Modules::Insight
