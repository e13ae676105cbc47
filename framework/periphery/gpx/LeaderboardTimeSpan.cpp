/*
 * Names the native leaderboard periods and maps engine time scopes onto them.
 */
#include "framework/periphery/gpx/LeaderboardTimeSpan.h"

namespace Modules::Gpx {

std::string ToString(LeaderboardTimeSpan value) {
    switch (value) {
        case LeaderboardTimeSpan::Daily: return "Daily";
        case LeaderboardTimeSpan::Weekly: return "Weekly";
        case LeaderboardTimeSpan::AllTime: return "AllTime";
    }
    // Reached only by a number cast to the enumeration that matches no member: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(value));
}

LeaderboardTimeSpan FromTimeScope(Engine::TimeScope scope) {
    switch (scope) {
        case Engine::TimeScope::Today: return LeaderboardTimeSpan::Daily;
        case Engine::TimeScope::Week: return LeaderboardTimeSpan::Weekly;
        // A scope value outside the enumeration also ends here instead of failing.
        default: return LeaderboardTimeSpan::AllTime;
    }
}

}  // namespace Modules::Gpx
