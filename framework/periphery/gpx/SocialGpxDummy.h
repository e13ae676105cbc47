/*
 * Offers the same ISocialGpx interface as SocialGpx, so code that holds the interface can call
 * either one without a branch of its own.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/gpx/ISocialGpx.h"

namespace Modules::Gpx {

// The games platform on a build for another store: no local user, no code, no permission,
// nothing made, never loading; screens and sign-out do nothing; every callback is called at
// once with false (and "") or no array. Only the leaderboard configuration is kept.
class SocialGpxDummy : public ISocialGpx {
public:
    bool IsRequestedAuthCode() const override;
    // The type is written with Gpx:: because inside the class the plain name means these two
    // methods.
    Gpx::LeaderboardConfiguration LeaderboardConfiguration() const override;
    void LeaderboardConfiguration(Gpx::LeaderboardConfiguration value) override;
    // Does not make this object the engine's active social platform, unlike SocialGpx.
    void Activate() override;
    void SignOut() override;
    std::string GetServerAuthCode() override;
    bool HasPermission(GpxPermission permission) override;
    // The refusal comes before the method returns, and the user is not asked anything.
    void RequestPermission(GpxPermission permission, System::Action<bool> callback) override;
    void LoadScores(std::string leaderboardID, Gpx::LeaderboardType type, Engine::TimeScope timeScope,
                    std::int32_t rowCount, System::Action<Engine::SocialArray<Engine::IScore>> callback) override;

    // Null, so a caller must check the result before reading a name or an id through it.
    std::shared_ptr<Engine::ILocalUser> localUser() const override;
    // The value is not looked at: 100 is answered with false just as 50 is.
    void ReportProgress(std::string achievementID, double progress, System::Action<bool> callback) override;
    void ReportScore(std::int64_t score, std::string board, System::Action<bool> callback) override;
    std::shared_ptr<Engine::IAchievement> CreateAchievement() override;
    void LoadAchievementDescriptions(
        System::Action<Engine::SocialArray<Engine::IAchievementDescription>> callback) override;
    void LoadAchievements(System::Action<Engine::SocialArray<Engine::IAchievement>> callback) override;
    void ShowAchievementsUI() override;
    std::shared_ptr<Engine::ILeaderboard> CreateLeaderboard() override;
    void LoadScores(std::string leaderboardID, System::Action<Engine::SocialArray<Engine::IScore>> callback) override;
    // The overloads that take an id answer with scores, while this one answers only with a bool
    // and leaves the given board untouched.
    void LoadScores(std::shared_ptr<Engine::ILeaderboard> board, System::Action<bool> callback) override;
    bool GetLoading(std::shared_ptr<Engine::ILeaderboard> board) const override;
    void ShowLeaderboardUI() override;
    void LoadUsers(std::vector<std::string> userIDs,
                   System::Action<Engine::SocialArray<Engine::IUserProfile>> callback) override;
    void Authenticate(std::shared_ptr<Engine::ILocalUser> user, System::Action<bool> callback) override;
    void Authenticate(std::shared_ptr<Engine::ILocalUser> user, System::Action<bool, std::string> callback) override;
    void LoadFriends(std::shared_ptr<Engine::ILocalUser> user, System::Action<bool> callback) override;

private:
    // Written by the setter and handed back by the getter; it changes nothing in what the other
    // operations answer.
    Gpx::LeaderboardConfiguration leaderboardConfiguration_;
};

}  // namespace Modules::Gpx
