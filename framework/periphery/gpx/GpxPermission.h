#pragma once

#include <cstdint>
#include <string>

namespace Modules::Gpx {

// What the player lets the game do on the games platform, by the native side's numbers.
enum class GpxPermission : std::int32_t { Profile = 0, DriveAppFolder = 1, GamesLite = 2 };

// The member's name; a value that names no member as its number.
std::string ToString(GpxPermission value);

}  // namespace Modules::Gpx
