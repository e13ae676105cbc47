#pragma once

#include <string>

#include "framework/core/contracts/IAnalytics.h"
#include "game/shell/StaticBehaviour.h"

namespace Tarv {

// Base of the analytics statics (the facade and its back ends): a static registered under
// Analytics (601) unless a back end answers its own number, whose analytics operations do nothing.
class AnalyticsBase : public StaticBehaviour, public IAnalytics {
public:
    Tarv::StaticType StaticType() const override;

    void SendEvent(const std::string& eventName, const Modules::General::Abstraction::ObjectMap& data) override;
    void SendBuffer() override;
    void SendTechData() override;

protected:
    AnalyticsBase() = default;
    AnalyticsBase(const AnalyticsBase&) = default;
};

}  // namespace Tarv
