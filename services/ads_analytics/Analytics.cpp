#include "services/ads_analytics/Analytics.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/shell/Env.h"

namespace Tarv {

using Modules::General::Abstraction::ObjectMap;

void Analytics::RegisterTemplate() {
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& root) { root.AddComponent<Analytics>(); });
}

Analytics::Analytics(const Analytics& other) : AnalyticsBase(other), debug(other.debug) {}

void Analytics::SendEvent(const std::string& eventName, const ObjectMap& data) {
    ObjectMap sent = data.is_object() ? data : ObjectMap::object();
    const ObjectMap globals = Code::Env::GetGlobalParameters();
    for (const auto& [key, value] : globals.items()) sent[key] = value;
    if (debug) Engine::Debug::LogWarning(fmt::format("Sent Event: {0}; Data: {1}", eventName, sent.dump()));
    sent_.push_back(SentEvent{eventName, sent});
    onEventSent_.Raise(eventName, sent);
}

void Analytics::SendBuffer() {}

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
