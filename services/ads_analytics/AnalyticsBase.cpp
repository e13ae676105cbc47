/*
 * Supplies do-nothing analytics operations, so a derived static overrides just those it supports.
 */
#include "services/ads_analytics/AnalyticsBase.h"

namespace Tarv {

Tarv::StaticType AnalyticsBase::StaticType() const {
    return StaticType::Analytics;
}

void AnalyticsBase::SendEvent(const std::string&, const Modules::General::Abstraction::ObjectMap&) {}

void AnalyticsBase::SendBuffer() {}

void AnalyticsBase::SendTechData() {}

}  // namespace Tarv
