#pragma once

#include <cstdint>
#include <string>

#include "engine/social/TimeScope.h"

namespace Modules::Gpx {

// The period of a leaderboard as the native side numbers it.
enum class LeaderboardTimeSpan : std::int32_t { Daily = 0, Weekly = 1, AllTime = 2 };

// The member's name; a value that names no member as its number.
std::string ToString(LeaderboardTimeSpan value);

// The span the native side is sent for an engine time scope: today Daily, week Weekly, any other
// scope AllTime.
LeaderboardTimeSpan FromTimeScope(Engine::TimeScope scope);

}  // namespace Modules::Gpx
