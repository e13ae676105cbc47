#pragma once

#include "services/ads_analytics/IInsightModules.h"

namespace Modules::Insight {

// The crash-reporting module over the kit: metadata goes to the kit's custom keys and to the
// engine's crash-report metadata; the user id and exceptions pass to the kit. Starts at once.
// Safe from any thread.
class InsightCrashReportsImplementation : public IInsightCrashReports {
public:
    int InitializationPriority() const override { return 0; }
    System::Task<void> Initialize(std::shared_ptr<QxInsightSettings> settings) override;
    void SetUserMetadata(const std::string& key, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void LogException(const std::exception_ptr& error) override;
};

}  // namespace Modules::Insight
