#pragma once

#include <memory>
#include <utility>

#include "services/ads_analytics/AnalyticsServiceBase.h"
#include "services/ads_analytics/QxAttributionSettings.h"

namespace Modules::Attribution {

// The analytics-pipeline adapter over the install-attribution kit, made by the start-up over its
// settings asset and put first in the analytics settings. Its kit comes later.
class AttributionAnalyticsServiceImplementor : public Analytics::AnalyticsServiceBase {
public:
    explicit AttributionAnalyticsServiceImplementor(std::shared_ptr<QxAttributionSettings> settings)
        : attributionSettings(std::move(settings)) {}

    std::shared_ptr<QxAttributionSettings> attributionSettings;
};

}  // namespace Modules::Attribution
