#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/social/IAchievement.h"
#include "engine/social/IAchievementDescription.h"
#include "engine/social/ILeaderboard.h"
#include "engine/social/ILocalUser.h"
#include "engine/social/IScore.h"
#include "engine/social/IUserProfile.h"
#include "engine/social/SocialArray.h"
#include "runtime/Delegate.h"

namespace Engine {

// A social platform behind Social::Active: the local user, user profiles, achievements and
// leaderboards with scores, and the platform's own screens for both. Each operation with a
// callback answers it once; when and on which thread is the platform's to say. Implemented by a
// platform front above the engine; called on the main thread.
class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;

    virtual std::shared_ptr<ILocalUser> localUser() const = 0;
    virtual void LoadUsers(std::vector<std::string> userIDs, System::Action<SocialArray<IUserProfile>> callback) = 0;
    virtual void ReportProgress(std::string achievementID, double progress, System::Action<bool> callback) = 0;
    virtual void LoadAchievementDescriptions(System::Action<SocialArray<IAchievementDescription>> callback) = 0;
    virtual void LoadAchievements(System::Action<SocialArray<IAchievement>> callback) = 0;
    virtual std::shared_ptr<IAchievement> CreateAchievement() = 0;
    virtual void ReportScore(std::int64_t score, std::string board, System::Action<bool> callback) = 0;
    virtual void LoadScores(std::string leaderboardID, System::Action<SocialArray<IScore>> callback) = 0;
    virtual std::shared_ptr<ILeaderboard> CreateLeaderboard() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void Authenticate(std::shared_ptr<ILocalUser> user, System::Action<bool> callback) = 0;
    virtual void Authenticate(std::shared_ptr<ILocalUser> user, System::Action<bool, std::string> callback) = 0;
    virtual void LoadFriends(std::shared_ptr<ILocalUser> user, System::Action<bool> callback) = 0;
    virtual void LoadScores(std::shared_ptr<ILeaderboard> board, System::Action<bool> callback) = 0;
    virtual bool GetLoading(std::shared_ptr<ILeaderboard> board) const = 0;
};

}  // namespace Engine
