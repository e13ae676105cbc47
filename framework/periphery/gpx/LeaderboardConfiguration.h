#pragma once

#include <cstdint>

#include "engine/social/TimeScope.h"
#include "framework/periphery/gpx/LeaderboardType.h"

namespace Modules::Gpx {

// How the social platform's own leaderboards are made and loaded: the rows asked for, the period
// and the number of rows. Its zero value is CurrentPlayer, today, 0 rows.
struct LeaderboardConfiguration {
    Gpx::LeaderboardType leaderboardType = Gpx::LeaderboardType::CurrentPlayer;
    Engine::TimeScope timeScope = Engine::TimeScope::Today;
    std::int32_t rowCount = 0;

    bool operator==(const LeaderboardConfiguration&) const = default;
};

}  // namespace Modules::Gpx
