/*
 * Passes events and user properties to the analytics processor, or keeps them in CustomPrefs while
 * there is none. Each send asks Services for the processor anew; without one the item joins a list
 * in memory and the whole list is stored, so it survives a restart and the constructor can load it
 * again. The first send that finds a processor replays the cached items before its own, which
 * keeps the order. Events and properties have separate lists, and sending one kind does not replay
 * the other.
 */
#include "services/ads_analytics/AnalyticsManager.h"

#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/locator/Services.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "services/ads_analytics/AnalyticsServiceName.h"

namespace Modules::Analytics {
namespace {

using General::HelperClasses::CustomPrefs;
using Json = nlohmann::ordered_json;
namespace Abstraction = General::Abstraction;

std::shared_ptr<Abstraction::IAnalyticsManager> s_instance;

// Drops the remembered manager on a player reset, so the next Instance call asks Services again
// instead of returning the old one.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] { s_instance = nullptr; });
    return true;
}();

// The cache stored under `key` as an array; a text that is no array is kept aside.
Json ReadCache(const char* key) {
    Json cache = CustomPrefs::GetObjectValue<Json>(key, Json::array());
    if (cache.is_array()) return cache;
    // The text is copied to the side key before the original is deleted. A later unreadable cache
    // under the same key overwrites the earlier copy.
    const std::string text = CustomPrefs::GetString(key);
    Engine::Debug::LogError(fmt::format("[Analytics] the cache '{}' holds no list; kept aside as '{}.corrupt'", key, key));
    CustomPrefs::SetString(std::string(key) + ".corrupt", text);
    CustomPrefs::DeleteKey(key);
    return Json::array();
}

// A missing or non-string field reads as empty. The null type stored for an untargeted item
// therefore comes back as "", which the replay takes to mean no particular service.
std::string TextOf(const Json& entry, const char* field) {
    auto found = entry.find(field);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The available back end of that class name, through the processor.
std::shared_ptr<Abstraction::IAnalyticsService> FindByName(Abstraction::IAnalyticsProcessor& processor,
                                                           const std::string& name) {
    // A type_index means nothing in another run, so the cache stores the class name and it is
    // matched here against each service's dynamic type.
    return processor.FindService([&](const std::shared_ptr<Abstraction::IAnalyticsService>& s) {
        return ServiceClassName(typeid(*s)) == name;
    });
}

}  // namespace

// Restores both lists in stored order, ahead of whatever this run caches. Skipping a bad entry
// does not rewrite the prefs; it stays there until the next store or replay replaces or deletes
// the key.
AnalyticsManager::AnalyticsManager() {
    for (const Json& entry : ReadCache(EventCacheKey)) {
        auto parameters = entry.find("parameters");
        if (!entry.is_object() || !entry.contains("eventName") || !entry["eventName"].is_string() ||
            (parameters != entry.end() && !parameters->is_object())) {
            Engine::Debug::LogError(fmt::format("[Analytics] a cached event cannot be read and is skipped: {}", entry.dump()));
            continue;
        }
        CachedEvent event{TextOf(entry, "type"), TextOf(entry, "eventName"), {}};
        // Strings are taken as they are and other values as their JSON text: 3 becomes "3" and
        // true becomes "true". Using dump on a string would add quotes.
        if (parameters != entry.end())
            for (const auto& [key, value] : parameters->items())
                event.parameters[key] = value.is_string() ? value.get<std::string>() : value.dump();
        cachedEvents.push_back(std::move(event));
    }
    for (const Json& entry : ReadCache(PropertyCacheKey)) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Engine::Debug::LogError(fmt::format("[Analytics] a cached property cannot be read and is skipped: {}", entry.dump()));
            continue;
        }
        cachedUserProperties.push_back({TextOf(entry, "type"), TextOf(entry, "name"), TextOf(entry, "value")});
    }
}

std::shared_ptr<Abstraction::IAnalyticsManager> AnalyticsManager::Instance() {
    (void)resetHooked;
    // A null answer is not remembered, so a call made too early does not block later ones.
    if (!s_instance) s_instance = General::Services::AnalyticsManager();
    return s_instance;
}

// Writes the complete list over the old value, so the stored cache matches memory after each
// addition. An empty type is written as null.
void AnalyticsManager::StoreEvents() const {
    Json cache = Json::array();
    for (const CachedEvent& e : cachedEvents)
        cache.push_back({{"type", e.type.empty() ? Json() : Json(e.type)}, {"eventName", e.eventName}, {"parameters", e.parameters}});
    CustomPrefs::SetObjectValue(EventCacheKey, cache);
}

void AnalyticsManager::StoreProperties() const {
    Json cache = Json::array();
    for (const CachedProperty& p : cachedUserProperties)
        cache.push_back({{"type", p.type.empty() ? Json() : Json(p.type)}, {"name", p.name}, {"value", p.value}});
    CustomPrefs::SetObjectValue(PropertyCacheKey, cache);
}

// Stored at once rather than at exit, so an item is not lost if the app ends before a processor
// appears.
void AnalyticsManager::Cache(CachedEvent event) {
    cachedEvents.push_back(std::move(event));
    StoreEvents();
}

void AnalyticsManager::Cache(CachedProperty property) {
    cachedUserProperties.push_back(std::move(property));
    StoreProperties();
}

void AnalyticsManager::ReplayEvents(Abstraction::IAnalyticsProcessor& processor) {
    // The list is moved out and both copies are cleared before the first send. A send that
    // re-enters this manager then finds nothing to replay, and no event goes out twice; anything
    // cached meanwhile starts a new list. The price is that events still waiting are lost if the
    // app dies during the loop.
    std::vector<CachedEvent> cached = std::move(cachedEvents);
    cachedEvents.clear();
    CustomPrefs::DeleteKey(EventCacheKey);
    for (const CachedEvent& e : cached) {
        if (e.type.empty()) {
            processor.SendEvent(e.eventName, e.parameters);
        } else if (auto service = FindByName(processor, e.type)) {
            processor.SendEvent(std::type_index(typeid(*service)), e.eventName, e.parameters);
        } else {
            // The event has already left the cache, so it is not tried again at a later send.
            Engine::Debug::LogWarning(fmt::format("[Analytics] the cached event '{}' is dropped: {} is not available",
                                                  e.eventName, e.type));
        }
    }
}

// Works as ReplayEvents does, clearing before sending. Properties go out in the order they were
// set, so of two cached values for one name the later is sent last.
void AnalyticsManager::ReplayProperties(Abstraction::IAnalyticsProcessor& processor) {
    std::vector<CachedProperty> cached = std::move(cachedUserProperties);
    cachedUserProperties.clear();
    CustomPrefs::DeleteKey(PropertyCacheKey);
    for (const CachedProperty& p : cached) {
        if (p.type.empty()) {
            processor.SetUserProperty(p.name, p.value);
        } else if (auto service = FindByName(processor, p.type)) {
            processor.SetUserProperty(std::type_index(typeid(*service)), p.name, p.value);
        } else {
            Engine::Debug::LogWarning(fmt::format("[Analytics] the cached property '{}' is dropped: {} is not available",
                                                  p.name, p.type));
        }
    }
}

// Cached with an empty type, which makes the replay use the processor's untargeted send.
void AnalyticsManager::SendEvent(const std::string& eventName, const Abstraction::EventParameters& parameters) {
    std::shared_ptr<Abstraction::IAnalyticsProcessor> processor = General::Services::AnalyticsProcessor();
    if (!processor) {
        Cache(CachedEvent{"", eventName, parameters});
        return;
    }
    if (!cachedEvents.empty()) ReplayEvents(*processor);
    processor->SendEvent(eventName, parameters);
}

void AnalyticsManager::SendEvent(std::type_index serviceType, const std::string& eventName,
                                 const Abstraction::EventParameters& parameters) {
    std::shared_ptr<Abstraction::IAnalyticsProcessor> processor = General::Services::AnalyticsProcessor();
    if (!processor) {
        Cache(CachedEvent{ServiceClassName(serviceType), eventName, parameters});
        return;
    }
    // Called without an emptiness check; with nothing cached the loop does not run and only the
    // stored key is deleted.
    ReplayEvents(*processor);
    processor->SendEvent(serviceType, eventName, parameters);
}

void AnalyticsManager::SendEvent(const std::vector<std::type_index>& serviceTypes, const std::string& eventName,
                                 const Abstraction::EventParameters& parameters) {
    // Each type is sent or cached by itself: with no processor, three types leave three cache
    // entries and store the list three times. An empty vector sends nothing.
    for (const std::type_index& type : serviceTypes) SendEvent(type, eventName, parameters);
}

void AnalyticsManager::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    std::shared_ptr<Abstraction::IAnalyticsProcessor> processor = General::Services::AnalyticsProcessor();
    if (!processor) {
        Cache(CachedProperty{"", propertyName, propertyValue});
        return;
    }
    // Earlier values go first, so an old cached value cannot overwrite the one being set now.
    if (!cachedUserProperties.empty()) ReplayProperties(*processor);
    processor->SetUserProperty(propertyName, propertyValue);
}

void AnalyticsManager::SetUserProperty(std::type_index serviceType, const std::string& propertyName,
                                       const std::string& propertyValue) {
    std::shared_ptr<Abstraction::IAnalyticsProcessor> processor = General::Services::AnalyticsProcessor();
    if (!processor) {
        // The class name is stored in place of the type_index, for FindByName to match at replay.
        Cache(CachedProperty{ServiceClassName(serviceType), propertyName, propertyValue});
        return;
    }
    ReplayProperties(*processor);
    processor->SetUserProperty(serviceType, propertyName, propertyValue);
}

void AnalyticsManager::SetUserProperty(const std::vector<std::type_index>& serviceTypes, const std::string& propertyName,
                                       const std::string& propertyValue) {
    // Each type gets its own call, so a service missing at replay drops its own entry and leaves
    // the others.
    for (const std::type_index& type : serviceTypes) SetUserProperty(type, propertyName, propertyValue);
}

}  // namespace Modules::Analytics

// Registers the class under the IAnalyticsManager contract, the interface through which Instance
// hands it out.
CREAMLINE_TYPE(Modules::Analytics::AnalyticsManager, "Modules.Analytics.AnalyticsManager") {
    using namespace Modules::General;
    b.Implements<Abstraction::IAnalyticsManager>().Constructor<>().Declare(
        InitializationQueue::InitQueueService::Bound<Abstraction::IAnalyticsManager>(-999));
}
