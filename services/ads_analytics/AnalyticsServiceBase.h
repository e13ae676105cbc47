#pragma once

#include <string>

#include "framework/core/contracts/IAnalyticsService.h"
#include "services/ads_analytics/InitializesAtOnce.h"

namespace Modules::Analytics {

// What the analytics-pipeline adapters share until their kits arrive: a start that reports
// Success at once, the device id kept, events and user properties taken and dropped.
class AnalyticsServiceBase
    : public General::ServicesInitialization::InitializesAtOnce<General::Abstraction::IAnalyticsService> {
public:
    void SendEvent(const std::string&, const General::Abstraction::EventParameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    bool IsAsyncWorkAvailable() const override { return false; }
    void SetDeviceId(const std::string& userId) override { deviceId = userId; }

    // The id the analytics processor handed over.
    std::string deviceId;

protected:
    AnalyticsServiceBase() = default;
};

}  // namespace Modules::Analytics
