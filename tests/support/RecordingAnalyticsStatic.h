#pragma once

#include <memory>

#include "framework/core/contracts/IAnalytics.h"
#include "game/shell/StaticBehaviour.h"
#include "tests/support/RecordingAnalytics.h"

namespace Testing {

// A static serving the game's analytics interface under Analytics (601), recording what it is
// sent in `recorder` (shared by copies, so a test keeps it after the static is gone).
class RecordingAnalyticsStatic : public Tarv::StaticBehaviour, public Tarv::IAnalytics {
public:
    std::shared_ptr<RecordingAnalytics> recorder = std::make_shared<RecordingAnalytics>();

    Tarv::StaticType StaticType() const override;

    void SendEvent(const std::string& eventName,
                   const Modules::General::Abstraction::ObjectMap& data) override;
    void SendBuffer() override;
    void SendTechData() override;
};

}  // namespace Testing
