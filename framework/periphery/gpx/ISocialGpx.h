#pragma once

#include <cstdint>
#include <string>

#include "engine/social/IScore.h"
#include "engine/social/ISocialPlatform.h"
#include "engine/social/SocialArray.h"
#include "engine/social/TimeScope.h"
#include "framework/periphery/gpx/GpxPermission.h"
#include "framework/periphery/gpx/LeaderboardConfiguration.h"
#include "framework/periphery/gpx/LeaderboardType.h"
#include "runtime/Delegate.h"

namespace Modules::Gpx {

// The games platform as the engine's social platform, with what the platform adds: the server
// authorization code (asked for only when a web client id is set), sign-out, the player's
// permissions and leaderboard loads by row kind. Main thread only; callbacks run on the main
// thread.
class ISocialGpx : public Engine::ISocialPlatform {
public:
    virtual bool IsRequestedAuthCode() const = 0;
    virtual Gpx::LeaderboardConfiguration LeaderboardConfiguration() const = 0;
    virtual void LeaderboardConfiguration(Gpx::LeaderboardConfiguration value) = 0;
    virtual void Activate() = 0;
    virtual void SignOut() = 0;
    virtual std::string GetServerAuthCode() = 0;
    virtual bool HasPermission(GpxPermission permission) = 0;
    virtual void RequestPermission(GpxPermission permission, System::Action<bool> callback) = 0;
    virtual void LoadScores(std::string leaderboardID, Gpx::LeaderboardType type, Engine::TimeScope timeScope,
                            std::int32_t rowCount, System::Action<Engine::SocialArray<Engine::IScore>> callback) = 0;
    using Engine::ISocialPlatform::LoadScores;
};

}  // namespace Modules::Gpx
