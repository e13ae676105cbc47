#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kits/analytics_platform/DependencyStatus.h"
#include "kits/analytics_platform/PlatformParameter.h"

namespace Kits::AnalyticsPlatform {

// The control of the analytics-platform stand-in, for tests and the host: the status the next
// dependency checks answer, and what the kit received. Every engine reset (Player::Reset)
// empties it and sets the status back to Available. Safe from any thread.
class Simulator {
public:
    struct Event {
        std::string name;
        std::vector<PlatformParameter> parameters;
        // Logged by name alone.
        bool nameOnly = false;
        bool operator==(const Event&) const = default;
    };

    static void SetDependencyStatus(DependencyStatus status);
    static int DependencyChecks();
    static bool DefaultAppTaken();
    static bool LogLevelDebug();
    // None until the application set it.
    static std::optional<bool> CollectionEnabled();
    static std::vector<Event> Events();
    static std::map<std::string, std::string> UserProperties();
    static std::optional<std::string> UserId();
    static std::vector<std::string> ScreenViews();
    static std::map<std::string, std::string> CrashCustomKeys();
    static std::optional<std::string> CrashUserId();
    static std::vector<std::string> CrashExceptions();
    static void Reset();
};

}  // namespace Kits::AnalyticsPlatform
