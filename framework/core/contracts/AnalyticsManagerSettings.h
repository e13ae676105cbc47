#pragma once

#include <utility>

#include "framework/core/contracts/IAnalyticsManagerSettings.h"

namespace Modules::Analytics {

// The record the start-up fills with the analytics back ends and registers as the
// IAnalyticsManagerSettings service.
class AnalyticsManagerSettings : public General::Abstraction::IAnalyticsManagerSettings {
public:
    using ServiceList = std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>>;

    AnalyticsManagerSettings() = default;

    const ServiceList& Services() const override { return services_; }
    void Services(ServiceList value) { services_ = std::move(value); }

private:
    ServiceList services_;
};

}  // namespace Modules::Analytics

CREAMLINE_DECLARE_TYPE(Modules::Analytics::AnalyticsManagerSettings);
