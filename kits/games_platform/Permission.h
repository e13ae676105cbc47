#pragma once

#include <cstdint>

namespace Kits::GamesPlatform {

// What the player lets the game do on the games platform, by the numbers the platform uses.
enum class Permission : std::int32_t { Profile = 0, DriveAppFolder = 1, GamesLite = 2 };

}  // namespace Kits::GamesPlatform
