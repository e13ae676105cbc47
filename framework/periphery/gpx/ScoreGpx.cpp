/*
 * Holds one leaderboard score copied out of a native record and passes it to the social platform
 * when reported. The leaderboard and value can be changed before ReportScore, which sends whatever
 * they are then.
 */
#include "framework/periphery/gpx/ScoreGpx.h"

#include <utility>

#include "framework/core/logging/CustomDebug.h"
#include "framework/periphery/gpx/ISocialGpx.h"

namespace Modules::Gpx {

ScoreGpx::ScoreGpx(std::string leaderboardID, const NativeScore& record, std::shared_ptr<ISocialGpx> socialGpx)
    : socialGpx_(std::move(socialGpx)),
      leaderboardID_(std::move(leaderboardID)),
      value_(record.score),
      date_(record.Date()),
      formattedValue_(record.displayScore),
      userID_(record.playerId),
      rank_(static_cast<std::int32_t>(record.rank)) {}

std::string ScoreGpx::leaderboardID() const {
    return leaderboardID_;
}

void ScoreGpx::leaderboardID(std::string value) {
    leaderboardID_ = std::move(value);
}

std::int64_t ScoreGpx::value() const {
    return value_;
}

void ScoreGpx::value(std::int64_t value) {
    // The formatted text, rank and date keep what the record gave, so they may no longer match the
    // new value.
    value_ = value;
}

System::DateTime ScoreGpx::date() const {
    return date_;
}

std::string ScoreGpx::formattedValue() const {
    return formattedValue_;
}

std::string ScoreGpx::userID() const {
    return userID_;
}

std::int32_t ScoreGpx::rank() const {
    return rank_;
}

void ScoreGpx::ReportScore(System::Action<bool> callback) {
    if (socialGpx_) {
        socialGpx_->ReportScore(value_, leaderboardID_, std::move(callback));
        return;
    }
    // With no platform the callback is still answered, with false and before this method returns.
    CustomDebug::Log("Can't report score!!!");
    if (callback) callback(false);
}

}  // namespace Modules::Gpx
