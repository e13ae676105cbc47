#pragma once

#include <cstdint>

namespace Engine {

// What a user of the social platform is doing, as the platform reports it.
enum class UserState : std::int32_t { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };

}  // namespace Engine
