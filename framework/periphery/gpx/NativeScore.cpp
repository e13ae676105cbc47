/*
 * Builds a leaderboard score from one JSON record and prints it as a single line; unreadable
 * members become 0 or empty text, so no record is rejected.
 */
#include "framework/periphery/gpx/NativeScore.h"

#include <fmt/format.h>

#include "framework/periphery/gpx/NativeJson.h"

namespace Modules::Gpx {

NativeScore NativeScore::FromJson(const nlohmann::ordered_json& record) {
    NativeScore score;
    score.score = NativeJson::Int64(record, "score");
    score.timestampMillis = NativeJson::Int64(record, "timestampMillis");
    score.displayScore = NativeJson::Text(record, "displayScore");
    score.playerId = NativeJson::Text(record, "playerId");
    // A missing rank reads as 0, the same as a rank sent as 0.
    score.rank = NativeJson::Int64(record, "rank");
    return score;
}

// Worked out from timestampMillis on each call: 1000 gives 1970-01-01 00:00:01 UTC.
System::DateTime NativeScore::Date() const {
    return NativeJson::FromEpochMilliseconds(timestampMillis);
}

std::string NativeScore::ToString() const {
    return fmt::format("[NativeScore] {0}={1}, {2}={3}, ", "score", score, "timestampMillis", timestampMillis) +
           fmt::format("{0}={1}, {2}={3}, {4}={5}.", "displayScore", displayScore, "playerId", playerId, "rank", rank);
}

}  // namespace Modules::Gpx
