#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/SettingsRecord.h"
#include "framework/core/singletons/AssetSingleton.h"

namespace Modules::Insight {

// One default value of the remote configuration (read by no module of this game).
struct InsightDefaultValue {
    std::string key;
    std::string value;
    std::string description;
};
CREAMLINE_SETTINGS_RECORD(InsightDefaultValue, key, value, description)

// The analytics-platform kit's settings asset, loaded by its class name ("QxInsightSettings"); a
// missing asset gives the defaults (no game analytics sent). Main thread only.
class QxInsightSettings : public General::AssetSingleton<QxInsightSettings> {
public:
    bool shouldSendGameAnalytics = false;
    std::int64_t cacheExpiration = 3600;
    std::vector<InsightDefaultValue> defaultValues;
    int insightIdFetchRetryDelay = 250;

    bool ShouldSendGameAnalytics() const { return shouldSendGameAnalytics; }
    std::int64_t CacheExpiration() const { return cacheExpiration; }
    const std::vector<InsightDefaultValue>& DefaultValues() const { return defaultValues; }
    int InsightIdFetchRetryDelay() const { return insightIdFetchRetryDelay; }
};
CREAMLINE_SETTINGS_RECORD(QxInsightSettings, shouldSendGameAnalytics, cacheExpiration, defaultValues,
                          insightIdFetchRetryDelay)

}  // namespace Modules::Insight
