#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/contracts/ObjectMap.h"
#include "game/shell/StaticType.h"
#include "runtime/Event.h"
#include "services/ads_analytics/AnalyticsBase.h"

namespace Tarv {

// The game's analytics facade, the static under Analytics (601) that every sender reaches through
// ComponentBase::Analytics(). Each event gets the global parameters (Env::GetGlobalParameters,
// replacing an event parameter of the same key) on a copy of its data, the caller's map left as
// it was, and goes to the back ends listed in `eventsAnalitycs`, in list order. The list is taken
// when the facade starts (or at its first send, if that comes earlier), except on the Windows
// desktop player, where events go nowhere. A back end that is not registered yet is looked up
// again at the next send, so one made later still gets the events after it. Each event is also
// kept in memory and raised on OnEventSent; with `debug` it is logged as a warning. Made by the
// main scene's instantiator from its template.
//
// Main thread: a send from another thread is posted there (with a copy of its data) and runs in
// the next frame, in order.
class Analytics : public AnalyticsBase {
public:
    static constexpr const char* kTemplatePath = "SystemInstantiator/Analytics";

    struct SentEvent {
        std::string name;
        Modules::General::Abstraction::ObjectMap data;
    };

    // Registers the facade's template under kTemplatePath and its back ends' templates.
    static void RegisterTemplate();

    Analytics() = default;
    // The copy keeps no events, no handlers and no looked-up back ends.
    Analytics(const Analytics& other);

    // The statics that receive the game's events.
    std::vector<Tarv::StaticType> eventsAnalitycs{Tarv::StaticType::AnalyticsAppEvents};
    bool debug = false;

    void SendEvent(const std::string& eventName, const Modules::General::Abstraction::ObjectMap& data) override;
    void SendBuffer() override;
    // "tech_data": ram, gpu_name, cpu_name, cpu_cores, cpu_freq, resolution ("1080x2400") and density.
    void SendTechData() override;

    // The live back end registered under `type`, or null; a miss is logged once per type
    // ("StaticType: {0} is NULL!") and not remembered.
    IAnalytics* GetAnalytics(Tarv::StaticType type);

    const std::vector<SentEvent>& SentEvents() const { return sent_; }
    // The event's name and its data with the global parameters.
    System::Event<const std::string&, const Modules::General::Abstraction::ObjectMap&>& OnEventSent() {
        return onEventSent_;
    }

protected:
    void OnStart() override;

private:
    // Takes the back-end list once; answers whether there is one.
    bool TakeBackEnds();
    // Calls `send` on each listed back end; an absent one is logged and skipped.
    template <class F>
    void ForEachBackEnd(F send);

    bool listTaken_ = false;
    // The listed back ends, in list order (eventsAnalyticsInstances).
    std::vector<Tarv::StaticType> eventsAnalyticsInstances;
    // Back ends found so far (dicts); a destroyed one reads as not found.
    std::map<Tarv::StaticType, Engine::Ref<StaticBehaviour>> dicts;
    std::set<Tarv::StaticType> reportedMissing_;
    std::vector<SentEvent> sent_;
    System::Event<const std::string&, const Modules::General::Abstraction::ObjectMap&> onEventSent_;
};

}  // namespace Tarv
