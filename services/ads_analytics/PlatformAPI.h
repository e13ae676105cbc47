#pragma once

#include <string>

#include "framework/core/contracts/ObjectMap.h"
#include "services/ads_analytics/AnalyticsBase.h"

namespace Tarv {

// The facade's back end that logs the game's events to the analytics-platform kit, the static
// under AnalyticsPlatform (607), made from its template by the main scene's instantiator. Each
// entry of an event's map becomes one kit parameter, in map order (Insight::ToPlatformParameters:
// whole numbers as integers, real numbers as reals, the rest as text). Whether the kit collects
// follows the platform wrapper's consent. Main thread only.
class PlatformAPI : public AnalyticsBase {
public:
    static constexpr const char* kTemplatePath = "SystemInstantiator/PlatformAPI";

    static void RegisterTemplate();

    Tarv::StaticType StaticType() const override;
    void SendEvent(const std::string& eventName, const Modules::General::Abstraction::ObjectMap& data) override;
};

}  // namespace Tarv
