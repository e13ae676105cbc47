#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/gpx/ILeaderboardGpx.h"

namespace Modules::Gpx {

class ISocialGpx;

// A games-platform leaderboard and what it last loaded. LoadScores asks the social platform for
// the board's rows (the number of rows left to the native side); for any row kind but
// CurrentPlayer a non-empty answer is followed by the load of the local user's own score, which
// ends the operation (false when the player has no score there). `loading` holds from a load's
// start to its answer. The user scope, range and user filter are not implemented
// (NotImplementedException). Main thread only; made as a shared object.
class LeaderboardGpx : public ILeaderboardGpx, public std::enable_shared_from_this<LeaderboardGpx> {
public:
    // Title "Default", 25 rows, all time, CurrentPlayer.
    explicit LeaderboardGpx(std::shared_ptr<ISocialGpx> socialGpx);
    LeaderboardGpx(Gpx::LeaderboardType type, Engine::TimeScope timeScope, std::shared_ptr<ISocialGpx> socialGpx);

    Gpx::LeaderboardType LeaderboardType() const override;
    void LeaderboardType(Gpx::LeaderboardType value) override;
    void LoadLocalUserScore(System::Action<bool> callback) override;
    void LoadScores(System::Action<bool> callback) override;
    bool loading() const override;
    std::string id() const override;
    void id(std::string value) override;
    std::string title() const override;
    std::uint32_t maxRange() const override;
    Engine::TimeScope timeScope() const override;
    void timeScope(Engine::TimeScope value) override;
    Engine::SocialArray<Engine::IScore> scores() const override;
    std::shared_ptr<Engine::IScore> localUserScore() const override;
    Engine::UserScope userScope() const override;
    void userScope(Engine::UserScope value) override;
    Engine::Range range() const override;
    void range(Engine::Range value) override;
    void SetUserFilter(std::vector<std::string> userIDs) override;

private:
    std::shared_ptr<ISocialGpx> socialGpx_;
    std::string id_;
    std::string title_ = "Default";
    std::uint32_t maxRange_ = 25;
    Engine::TimeScope timeScope_ = Engine::TimeScope::AllTime;
    Gpx::LeaderboardType leaderboardType_ = Gpx::LeaderboardType::CurrentPlayer;
    std::atomic<bool> loading_{false};
    Engine::SocialArray<Engine::IScore> scores_;
    std::shared_ptr<Engine::IScore> localUserScore_;
};

}  // namespace Modules::Gpx
