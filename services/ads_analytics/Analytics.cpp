/*
 * Fans each game event out to the listed back ends and then records and announces it. SendEvent
 * merges the global parameters into one copy of the data, ForEachBackEnd hands that copy to each
 * back end that GetAnalytics can find, and the result is kept and raised. Back ends and handlers
 * are foreign code that may destroy the facade, so a Ref to itself is tested after such calls
 * before members are touched again.
 */
#include "services/ads_analytics/Analytics.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/shell/Env.h"
#include "game/shell/StaticContainer.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/AppEventsAPI.h"
#include "services/ads_analytics/PlatformAPI.h"
#include "services/ads_analytics/SocialAPI.h"

namespace Tarv {

using Modules::General::Abstraction::ObjectMap;

void Analytics::RegisterTemplate() {
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& root) { root.AddComponent<Analytics>(); });
    AppEventsAPI::RegisterTemplate();
    SocialAPI::RegisterTemplate();
    PlatformAPI::RegisterTemplate();
}

Analytics::Analytics(const Analytics& other)
    : AnalyticsBase(other), eventsAnalitycs(other.eventsAnalitycs), debug(other.debug) {}

void Analytics::OnStart() {
    AnalyticsBase::OnStart();
    TakeBackEnds();
}

// The list is copied once, so later edits of eventsAnalitycs have no effect. On Windows it counts
// as taken but stays empty, and each call answers false.
bool Analytics::TakeBackEnds() {
    if (!listTaken_) {
        listTaken_ = true;
        if (Engine::Application::Platform() != Engine::RuntimePlatform::Windows) eventsAnalyticsInstances = eventsAnalitycs;
    }
    return !eventsAnalyticsInstances.empty();
}

IAnalytics* Analytics::GetAnalytics(Tarv::StaticType type) {
    auto known = dicts.find(type);
    if (known != dicts.end()) {
        // A Ref whose target was destroyed tests false; its entry is erased and the static looked
        // up afresh.
        if (known->second) return dynamic_cast<IAnalytics*>(known->second.Get());
        dicts.erase(known);
    }
    StaticBehaviour* found = StaticContainer::Get(type);
    auto* backEnd = dynamic_cast<IAnalytics*>(found);
    if (backEnd == nullptr) {
        if (reportedMissing_.insert(type).second)
            Engine::Debug::LogError(fmt::format("StaticType: {0} is NULL!", ToString(type)));
        return nullptr;
    }
    dicts[type] = Engine::Ref<StaticBehaviour>(found);
    return backEnd;
}

template <class F>
void Analytics::ForEachBackEnd(F send) {
    if (!TakeBackEnds()) return;
    Engine::Ref<Analytics> self(this);
    // Iterates over a copy, so the loop does not depend on a member that a back end's call could
    // destroy along with the facade.
    for (Tarv::StaticType type : std::vector<Tarv::StaticType>(eventsAnalyticsInstances)) {
        IAnalytics* backEnd = GetAnalytics(type);
        if (backEnd == nullptr) {
            // Logged at each send, unlike the once-per-type message in GetAnalytics.
            Engine::Debug::LogError(fmt::format("Analytics {0} is null", ToString(type)));
            continue;
        }
        send(*backEnd);
        if (!self) return;
    }
}

void Analytics::SendEvent(const std::string& eventName, const ObjectMap& data) {
    if (!System::MainThread::IsCurrent()) {
        Engine::Ref<Analytics> self(this);
        System::MainThread::Post([self, eventName, data] {
            if (self) self->SendEvent(eventName, data);
        });
        return;
    }
    // Null or other non-object data becomes an empty object, so the globals can be added by key.
    // With data {"level": 3} and globals {"level": 5}, 5 is sent.
    ObjectMap sent = data.is_object() ? data : ObjectMap::object();
    const ObjectMap globals = Code::Env::GetGlobalParameters();
    for (const auto& [key, value] : globals.items()) sent[key] = value;
    Engine::Ref<Analytics> self(this);
    ForEachBackEnd([&](IAnalytics& backEnd) { backEnd.SendEvent(eventName, sent); });
    if (!self) return;
    if (debug) Engine::Debug::LogWarning(fmt::format("Sent Event: {0}; Data: {1}", eventName, sent.dump()));
    // Reached even when no back end took the event, so the record and OnEventSent also work on
    // Windows. Storing comes before raising, so a handler finds the event in SentEvents.
    sent_.push_back(SentEvent{eventName, sent});
    onEventSent_.Raise(eventName, sent);
}

void Analytics::SendBuffer() {
    if (!System::MainThread::IsCurrent()) {
        Engine::Ref<Analytics> self(this);
        System::MainThread::Post([self] {
            if (self) self->SendBuffer();
        });
        return;
    }
    ForEachBackEnd([](IAnalytics& backEnd) { backEnd.SendBuffer(); });
}

// The values are read on the calling thread at the time of the call; the rest follows SendEvent,
// globals included.
void Analytics::SendTechData() {
    const ObjectMap data{{"ram", Engine::SystemInfo::SystemMemorySize()},
                         {"gpu_name", Engine::SystemInfo::GraphicsDeviceName()},
                         {"cpu_name", Engine::SystemInfo::ProcessorType()},
                         {"cpu_cores", Engine::SystemInfo::ProcessorCount()},
                         {"cpu_freq", Engine::SystemInfo::ProcessorFrequency()},
                         {"resolution", fmt::format("{}x{}", Engine::Screen::Width(), Engine::Screen::Height())},
                         {"density", Engine::Screen::Dpi()}};
    SendEvent("tech_data", data);
}

}  // namespace Tarv
