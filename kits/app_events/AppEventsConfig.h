#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Kits::AppEvents {

// What the app-analytics kit is activated with: the application's key and its switches.
struct AppEventsConfig {
    std::string apiKey;
    unsigned sessionTimeoutSec = 10;
    bool logs = false;
    bool handleFirstActivationAsUpdate = false;
    bool statisticsSending = true;
    bool locationTracking = false;
    bool revenueAutoTracking = false;

    // The key in the clear; the outbox masks it.
    nlohmann::ordered_json ToJson() const;
    bool operator==(const AppEventsConfig&) const = default;
};

}  // namespace Kits::AppEvents
