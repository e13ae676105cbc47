#pragma once

#include <cstdint>
#include <string>

namespace Kits::GamesPlatform {

// A player's best score on one leaderboard, and when it was made (milliseconds since
// 1970-01-01 UTC). Higher scores rank first.
struct ScoreRecord {
    std::string playerId;
    std::int64_t score = 0;
    std::int64_t timestampMillis = 0;

    bool operator==(const ScoreRecord&) const = default;
};

}  // namespace Kits::GamesPlatform
