#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/app_events/AppEventsConfig.h"

namespace Kits::AppEvents {

// The control of the app-analytics stand-in, for tests and the host: what it was activated with
// and what it received. Every engine reset (Player::Reset) empties it. Safe from any thread.
class Simulator {
public:
    struct Report {
        std::string name;
        nlohmann::ordered_json parameters;
        // Sent before the kit was activated.
        bool beforeActivation = false;
    };

    static int ActivationCount();
    static std::optional<AppEventsConfig> LastConfig();
    static std::vector<Report> Events();
    // "message\nstack trace" of each error from the log.
    static std::vector<std::string> Errors();
    // "pause" and "resume", in order.
    static std::vector<std::string> SessionCalls();
    static int BufferSends();
    static void Reset();
};

}  // namespace Kits::AppEvents
