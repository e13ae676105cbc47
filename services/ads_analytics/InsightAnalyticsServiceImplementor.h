#pragma once

#include <memory>
#include <utility>

#include "services/ads_analytics/AnalyticsServiceBase.h"
#include "services/ads_analytics/QxInsightSettings.h"

namespace Modules::Insight {

// The analytics-pipeline adapter over the analytics-platform kit, made by the start-up over its
// settings asset and put second in the analytics settings. Its kit comes later.
class InsightAnalyticsServiceImplementor : public Analytics::AnalyticsServiceBase {
public:
    explicit InsightAnalyticsServiceImplementor(std::shared_ptr<QxInsightSettings> settings)
        : settings(std::move(settings)) {}

    std::shared_ptr<QxInsightSettings> settings;
};

}  // namespace Modules::Insight
