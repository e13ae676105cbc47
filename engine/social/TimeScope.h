#pragma once

#include <cstdint>

namespace Engine {

// The period a leaderboard's scores come from.
enum class TimeScope : std::int32_t { Today = 0, Week = 1, AllTime = 2 };

}  // namespace Engine
