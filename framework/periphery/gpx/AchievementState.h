#pragma once

#include <cstdint>
#include <string>

namespace Modules::Gpx {

// The player's state on an achievement, by the native side's numbers.
enum class AchievementState : std::int32_t { Unlocked = 0, Revealed = 1, Hidden = 2 };

// The member's name; a value that names no member as its number.
std::string ToString(AchievementState value);

}  // namespace Modules::Gpx
