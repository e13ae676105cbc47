#pragma once

#include <cstdint>

namespace Engine {

// Whose scores a leaderboard holds: every player's or the local user's friends'.
enum class UserScope : std::int32_t { Global = 0, FriendsOnly = 1 };

}  // namespace Engine
