/*
 * Hands each analytics call straight to the kit and keeps no state of its own. The one branch is
 * in LogEvent, which decides whether the kit gets parameters with the name.
 */
#include "services/ads_analytics/InsightAnalyticsImplementation.h"

#include "kits/analytics_platform/AnalyticsPlatform.h"
#include "services/ads_analytics/PlatformParameters.h"

namespace Modules::Insight {

using Kit = Kits::AnalyticsPlatform::AnalyticsPlatform;

System::Task<void> InsightAnalyticsImplementation::Initialize(std::shared_ptr<QxInsightSettings>) {
    return System::Task<void>::CompletedTask();
}

void InsightAnalyticsImplementation::SetUserConsent(bool isConsentAvailable) {
    Kit::SetAnalyticsCollectionEnabled(isConsentAvailable);
}

void InsightAnalyticsImplementation::LogEvent(const std::string& eventName,
                                              const General::Abstraction::ObjectMap& parameters) {
    // An array or a plain value also counts as no parameters here, so ToPlatformParameters
    // receives nothing but objects with at least one entry.
    if (!parameters.is_object() || parameters.empty()) {
        Kit::LogEvent(eventName);
        return;
    }
    Kit::LogEvent(eventName, ToPlatformParameters(parameters));
}

void InsightAnalyticsImplementation::SetUserProperty(const std::string& name, const std::string& value) {
    Kit::SetUserProperty(name, value);
}

void InsightAnalyticsImplementation::SetScreenName(const std::string& screenName, const std::string& screenClass) {
    // The kit itself makes the event for a screen, so this does not go through LogEvent above.
    Kit::LogScreenView(screenName, screenClass);
}

void InsightAnalyticsImplementation::SetUserId(const std::string& userId) {
    Kit::SetUserId(userId);
}

}  // namespace Modules::Insight
