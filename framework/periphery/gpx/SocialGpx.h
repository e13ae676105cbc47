#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/periphery/gpx/IGpxSettings.h"
#include "framework/periphery/gpx/ILocalUserGpx.h"
#include "framework/periphery/gpx/ISocialGpx.h"

namespace Modules::Gpx {

// The games platform over the native class "com.qxlibset.QxSocialGPX.QxSocialGPX" (through
// QxAndroidJavaSingletone, so calls from other threads attach them). The web client id comes
// from the settings given at construction (none without settings or with an empty one); the
// server authorization code is a credential and is never logged.
//
// Answers of the native side arrive on its thread, where they are only taken; the JSON lists
// are read, and the callbacks run, on the main thread. A list that is empty, not a list or not
// JSON answers no array (not JSON is also logged as an error). Progress below exactly 100 is
// refused with false without a native call. The operations the platform has no native side for
// (users, friends, the engine's sign-in forms) answer at once: an empty list or false. Made by
// GpxManager as a shared object; main thread only.
class SocialGpx : public ISocialGpx, public std::enable_shared_from_this<SocialGpx> {
public:
    // Lends its name to the native class.
    struct QxSocialGPX {};

    SocialGpx(std::shared_ptr<ILocalUserGpx> localUser, std::shared_ptr<IGpxSettings> settings);

    const std::optional<std::string>& webClientId() const noexcept { return webClientId_; }

    bool IsRequestedAuthCode() const override;
    Gpx::LeaderboardConfiguration LeaderboardConfiguration() const override;
    void LeaderboardConfiguration(Gpx::LeaderboardConfiguration value) override;
    // Makes this the engine's active social platform, then hands the web client id (or null) to
    // the native side.
    void Activate() override;
    void SignOut() override;
    std::string GetServerAuthCode() override;
    bool HasPermission(GpxPermission permission) override;
    void RequestPermission(GpxPermission permission, System::Action<bool> callback) override;
    void LoadScores(std::string leaderboardID, Gpx::LeaderboardType type, Engine::TimeScope timeScope,
                    std::int32_t rowCount, System::Action<Engine::SocialArray<Engine::IScore>> callback) override;

    std::shared_ptr<Engine::ILocalUser> localUser() const override;
    void ReportProgress(std::string achievementID, double progress, System::Action<bool> callback) override;
    void ReportScore(std::int64_t score, std::string board, System::Action<bool> callback) override;
    std::shared_ptr<Engine::IAchievement> CreateAchievement() override;
    void LoadAchievementDescriptions(
        System::Action<Engine::SocialArray<Engine::IAchievementDescription>> callback) override;
    void LoadAchievements(System::Action<Engine::SocialArray<Engine::IAchievement>> callback) override;
    void ShowAchievementsUI() override;
    std::shared_ptr<Engine::ILeaderboard> CreateLeaderboard() override;
    void LoadScores(std::string leaderboardID, System::Action<Engine::SocialArray<Engine::IScore>> callback) override;
    void LoadScores(std::shared_ptr<Engine::ILeaderboard> board, System::Action<bool> callback) override;
    bool GetLoading(std::shared_ptr<Engine::ILeaderboard> board) const override;
    void ShowLeaderboardUI() override;
    void LoadUsers(std::vector<std::string> userIDs,
                   System::Action<Engine::SocialArray<Engine::IUserProfile>> callback) override;
    void Authenticate(std::shared_ptr<Engine::ILocalUser> user, System::Action<bool> callback) override;
    void Authenticate(std::shared_ptr<Engine::ILocalUser> user, System::Action<bool, std::string> callback) override;
    void LoadFriends(std::shared_ptr<Engine::ILocalUser> user, System::Action<bool> callback) override;

private:
    // Native achievements answer: a non-empty JSON array of records, else none.
    Engine::SocialArray<Engine::IAchievement> ReadAchievements(const std::string& json);
    // Native scores answer: one record for CurrentPlayer, an array for the other kinds.
    Engine::SocialArray<Engine::IScore> ReadScores(const std::string& json, const std::string& leaderboardID,
                                                   Gpx::LeaderboardType type);

    std::optional<std::string> webClientId_;
    Gpx::LeaderboardConfiguration leaderboardConfiguration_;
    std::shared_ptr<ILocalUserGpx> localUser_;
};

}  // namespace Modules::Gpx
