#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/core/contracts/IAnalyticsManager.h"
#include "framework/core/contracts/IAnalyticsProcessor.h"

namespace Modules::Analytics {

// The framework's analytics front (start-up queue order -999, bound to IAnalyticsManager): it
// takes events and user properties at any time. While no analytics processor is registered
// each one is appended to its cache, and the whole cache is stored in the preferences
// ("analytics_event_cache", "analytics_property_cache", as JSON, without forcing a save), so it
// survives a restart. Once a processor exists, a send first replays the cache in order (to the
// processor's typed or untyped operation, as cached), deletes the key and empties the cache,
// then passes the new one on; the untyped forms replay only a cache that holds something, the
// typed ones every time. A cache that cannot be read is logged, kept aside under its key with
// ".corrupt" appended, and starts empty; an entry of the wrong shape is skipped with an error.
// Back-end classes are stored by their full names (ServiceClassName). Main thread only.
class AnalyticsManager : public General::Abstraction::IAnalyticsManager {
public:
    static constexpr const char* EventCacheKey = "analytics_event_cache";
    static constexpr const char* PropertyCacheKey = "analytics_property_cache";

    // Reads both caches back from the preferences.
    AnalyticsManager();

    // Services::AnalyticsManager(), kept once found.
    static std::shared_ptr<General::Abstraction::IAnalyticsManager> Instance();

    void SendEvent(const std::string& eventName, const General::Abstraction::EventParameters& parameters) override;
    void SendEvent(std::type_index serviceType, const std::string& eventName,
                   const General::Abstraction::EventParameters& parameters) override;
    void SendEvent(const std::vector<std::type_index>& serviceTypes, const std::string& eventName,
                   const General::Abstraction::EventParameters& parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserProperty(std::type_index serviceType, const std::string& propertyName,
                         const std::string& propertyValue) override;
    void SetUserProperty(const std::vector<std::type_index>& serviceTypes, const std::string& propertyName,
                         const std::string& propertyValue) override;

    std::size_t CachedEventCount() const { return cachedEvents.size(); }
    std::size_t CachedPropertyCount() const { return cachedUserProperties.size(); }

private:
    struct CachedEvent {
        std::string type;  // empty: every back end
        std::string eventName;
        General::Abstraction::EventParameters parameters;
    };
    struct CachedProperty {
        std::string type;
        std::string name;
        std::string value;
    };

    void Cache(CachedEvent event);
    void Cache(CachedProperty property);
    void StoreEvents() const;
    void StoreProperties() const;
    void ReplayEvents(General::Abstraction::IAnalyticsProcessor& processor);
    void ReplayProperties(General::Abstraction::IAnalyticsProcessor& processor);

    std::vector<CachedEvent> cachedEvents;
    std::vector<CachedProperty> cachedUserProperties;
};

}  // namespace Modules::Analytics

CREAMLINE_DECLARE_TYPE(Modules::Analytics::AnalyticsManager);
