#pragma once

#include <string>
#include <vector>

#include "framework/core/contracts/ObjectMap.h"
#include "runtime/Event.h"
#include "services/ads_analytics/AnalyticsBase.h"

namespace Tarv {

// The game's analytics facade, the static under Analytics (601) that every sender reaches through
// ComponentBase::Analytics(). Each event gets the global parameters (Env::GetGlobalParameters,
// replacing an event parameter of the same key) on a copy of its data; the caller's map is left
// as it was. This form has no back ends yet: it keeps the events in memory, in the order sent,
// and raises OnEventSent for each. With `debug` each event is also logged as a warning. Made by
// the main scene's instantiator from its template. Main thread only.
class Analytics : public AnalyticsBase {
public:
    static constexpr const char* kTemplatePath = "SystemInstantiator/Analytics";

    struct SentEvent {
        std::string name;
        Modules::General::Abstraction::ObjectMap data;
    };

    // Registers the facade's template under kTemplatePath.
    static void RegisterTemplate();

    Analytics() = default;
    // The copy keeps no events and no handlers.
    Analytics(const Analytics& other);

    bool debug = false;

    void SendEvent(const std::string& eventName, const Modules::General::Abstraction::ObjectMap& data) override;
    // Nothing is buffered.
    void SendBuffer() override;
    // "tech_data": ram, gpu_name, cpu_name, cpu_cores, cpu_freq, resolution ("1080x2400") and density.
    void SendTechData() override;

    const std::vector<SentEvent>& SentEvents() const { return sent_; }
    // The event's name and its data with the global parameters.
    System::Event<const std::string&, const Modules::General::Abstraction::ObjectMap&>& OnEventSent() {
        return onEventSent_;
    }

private:
    std::vector<SentEvent> sent_;
    System::Event<const std::string&, const Modules::General::Abstraction::ObjectMap&> onEventSent_;
};

}  // namespace Tarv
