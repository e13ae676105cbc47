#pragma once

#include <cstdint>
#include <string>

namespace Modules::Gpx {

// Whether an achievement is unlocked at once or step by step, by the native side's numbers.
enum class AchievementType : std::int32_t { Standart = 0, Incremental = 1 };

// The member's name; a value that names no member as its number.
std::string ToString(AchievementType value);

}  // namespace Modules::Gpx
