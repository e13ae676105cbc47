#pragma once

#include <cstdint>
#include <string>

namespace Modules::Gpx {

// Which rows of a leaderboard a load asks for: the player's own, those around the player, or the top.
enum class LeaderboardType : std::int32_t { CurrentPlayer = 0, Centered = 1, Top = 2 };

// The member's name; a value that names no member as its number.
std::string ToString(LeaderboardType value);

}  // namespace Modules::Gpx
