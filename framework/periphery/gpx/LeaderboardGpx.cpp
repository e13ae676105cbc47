/*
 * Loads leaderboard rows through a shared social platform object and keeps the last non-empty
 * answer for the getters. LoadScores stores the rows and then, unless the board's kind is
 * CurrentPlayer, hands its callback on to LoadLocalUserScore, so the caller hears one answer for
 * both requests. Each request reads the id and time scope at the moment it is sent, so set them
 * before loading and leave them alone until the answer.
 */
#include "framework/periphery/gpx/LeaderboardGpx.h"

#include <utility>

#include "framework/core/logging/CustomDebug.h"
#include "framework/periphery/gpx/ISocialGpx.h"
#include "runtime/Exceptions.h"

namespace Modules::Gpx {

// The native side chooses how many rows to answer.
constexpr std::int32_t kNativeRowCount = -1;

LeaderboardGpx::LeaderboardGpx(std::shared_ptr<ISocialGpx> socialGpx) : socialGpx_(std::move(socialGpx)) {}

LeaderboardGpx::LeaderboardGpx(Gpx::LeaderboardType type, Engine::TimeScope timeScope,
                               std::shared_ptr<ISocialGpx> socialGpx)
    : socialGpx_(std::move(socialGpx)), timeScope_(timeScope), leaderboardType_(type) {}

Gpx::LeaderboardType LeaderboardGpx::LeaderboardType() const {
    return leaderboardType_;
}

void LeaderboardGpx::LeaderboardType(Gpx::LeaderboardType value) {
    leaderboardType_ = value;
}

// With no social platform the callback hears false before this returns, and loading_ is not
// touched.
void LeaderboardGpx::LoadScores(System::Action<bool> callback) {
    if (!socialGpx_) {
        CustomDebug::Log("Error: can't load scores!");
        if (callback) callback(false);
        return;
    }
    loading_ = true;
    // The answer handler holds this shared reference, so the board lives until the answer arrives
    // even if the caller drops it. shared_from_this throws std::bad_weak_ptr on a board that no
    // shared_ptr owns.
    std::shared_ptr<LeaderboardGpx> self = shared_from_this();
    socialGpx_->LoadScores(id_, leaderboardType_, timeScope_, kNativeRowCount,
                           System::Action<Engine::SocialArray<Engine::IScore>>(
                               [self, callback](Engine::SocialArray<Engine::IScore> loaded) {
                                   // A null or empty answer ends the load with false and leaves
                                   // the rows of an earlier load in scores_.
                                   if (!loaded || loaded->empty()) {
                                       self->loading_ = false;
                                       if (callback) callback(false);
                                       return;
                                   }
                                   self->scores_ = std::move(loaded);
                                   // The row kind is read again here, at answer time. Top rows,
                                   // for example, lead to a second request, and loading_ stays
                                   // true until that one answers; CurrentPlayer rows end the load
                                   // here with true and leave localUserScore_ as it was.
                                   if (self->leaderboardType_ != Gpx::LeaderboardType::CurrentPlayer) {
                                       self->LoadLocalUserScore(callback);
                                       return;
                                   }
                                   self->loading_ = false;
                                   if (callback) callback(true);
                               }));
}

void LeaderboardGpx::LoadLocalUserScore(System::Action<bool> callback) {
    if (!socialGpx_) {
        CustomDebug::Log("Error: can't load local user scores!");
        if (callback) callback(false);
        return;
    }
    loading_ = true;
    std::shared_ptr<LeaderboardGpx> self = shared_from_this();
    // Asks for CurrentPlayer rows whatever the board's own kind is; the first row answered is
    // taken as the player's score.
    socialGpx_->LoadScores(id_, Gpx::LeaderboardType::CurrentPlayer, timeScope_, kNativeRowCount,
                           System::Action<Engine::SocialArray<Engine::IScore>>(
                               [self, callback](Engine::SocialArray<Engine::IScore> loaded) {
                                   // Cleared before the callback runs, so a handler that checks
                                   // loading() or starts another load finds this one finished.
                                   self->loading_ = false;
                                   // On a null or empty answer the score of an earlier load stays
                                   // in localUserScore_; only the callback's false tells the
                                   // difference.
                                   if (loaded && !loaded->empty()) {
                                       self->localUserScore_ = loaded->front();
                                       if (callback) callback(true);
                                   } else if (callback) {
                                       callback(false);
                                   }
                               }));
}

bool LeaderboardGpx::loading() const {
    return loading_;
}

std::string LeaderboardGpx::id() const {
    return id_;
}

void LeaderboardGpx::id(std::string value) {
    id_ = std::move(value);
}

std::string LeaderboardGpx::title() const {
    return title_;
}

std::uint32_t LeaderboardGpx::maxRange() const {
    return maxRange_;
}

Engine::TimeScope LeaderboardGpx::timeScope() const {
    return timeScope_;
}

void LeaderboardGpx::timeScope(Engine::TimeScope value) {
    timeScope_ = value;
}

Engine::SocialArray<Engine::IScore> LeaderboardGpx::scores() const {
    return scores_;
}

std::shared_ptr<Engine::IScore> LeaderboardGpx::localUserScore() const {
    return localUserScore_;
}

Engine::UserScope LeaderboardGpx::userScope() const {
    throw System::NotImplementedException();
}

void LeaderboardGpx::userScope(Engine::UserScope) {
    throw System::NotImplementedException();
}

Engine::Range LeaderboardGpx::range() const {
    throw System::NotImplementedException();
}

void LeaderboardGpx::range(Engine::Range) {
    throw System::NotImplementedException();
}

void LeaderboardGpx::SetUserFilter(std::vector<std::string>) {
    throw System::NotImplementedException();
}

}  // namespace Modules::Gpx
