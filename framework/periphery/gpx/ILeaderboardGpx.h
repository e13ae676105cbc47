#pragma once

#include "engine/social/ILeaderboard.h"
#include "framework/periphery/gpx/LeaderboardType.h"
#include "runtime/Delegate.h"

namespace Modules::Gpx {

// A games-platform leaderboard: which rows it loads, and the load of the local user's own score.
class ILeaderboardGpx : public Engine::ILeaderboard {
public:
    virtual Gpx::LeaderboardType LeaderboardType() const = 0;
    virtual void LeaderboardType(Gpx::LeaderboardType value) = 0;
    virtual void LoadLocalUserScore(System::Action<bool> callback) = 0;
};

}  // namespace Modules::Gpx
