#pragma once

#include <atomic>

#include "services/ads_analytics/IInsightModules.h"

namespace Modules::Insight {

// The start-up check of the kit (priority 100): asks the kit to check and fix its dependencies,
// then on the main thread either keeps the kit's default app or, for any status but Available,
// logs an error with the status. The task completes either way. Start it from the main thread.
class InsightInitializationImplementation : public IInsightInitialization {
public:
    int InitializationPriority() const override { return 100; }
    System::Task<void> Initialize(std::shared_ptr<QxInsightSettings> settings) override;
    // The last check answered Available.
    bool IsAvailable() const { return available_; }

private:
    std::atomic<bool> available_{false};
};

}  // namespace Modules::Insight
