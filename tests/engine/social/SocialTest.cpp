/*
 * Checks how the social front holds its platform: none at first, then the one handed to it, then
 * none again after a player reset. The test builds a do-nothing platform, stores it through
 * Social::Active and compares the pointer that comes back. No platform call is made, so only the
 * holding of the pointer is under test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Player.h"
#include "engine/social/Social.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class SocialTest : public Testing::EngineFixture {};

TEST_F(SocialTest, ThePlatformMadeActiveIsTheOneInUseUntilAReset) {
    EXPECT_EQ(Social::Active(), nullptr) << "none until a platform front makes itself active";
    // Any platform will do; the front only holds it.
    struct Platform : ISocialPlatform {
        // The stubs exist so that the struct can be instantiated; their bodies drop the actions
        // they get without invoking them.
        std::shared_ptr<ILocalUser> localUser() const override { return nullptr; }
        void LoadUsers(std::vector<std::string>, System::Action<SocialArray<IUserProfile>>) override {}
        void ReportProgress(std::string, double, System::Action<bool>) override {}
        void LoadAchievementDescriptions(System::Action<SocialArray<IAchievementDescription>>) override {}
        void LoadAchievements(System::Action<SocialArray<IAchievement>>) override {}
        std::shared_ptr<IAchievement> CreateAchievement() override { return nullptr; }
        void ReportScore(std::int64_t, std::string, System::Action<bool>) override {}
        void LoadScores(std::string, System::Action<SocialArray<IScore>>) override {}
        std::shared_ptr<ILeaderboard> CreateLeaderboard() override { return nullptr; }
        void ShowAchievementsUI() override {}
        void ShowLeaderboardUI() override {}
        void Authenticate(std::shared_ptr<ILocalUser>, System::Action<bool>) override {}
        void Authenticate(std::shared_ptr<ILocalUser>, System::Action<bool, std::string>) override {}
        void LoadFriends(std::shared_ptr<ILocalUser>, System::Action<bool>) override {}
        void LoadScores(std::shared_ptr<ILeaderboard>, System::Action<bool>) override {}
        bool GetLoading(std::shared_ptr<ILeaderboard>) const override { return false; }
    };
    auto platform = std::make_shared<Platform>();
    // With an argument Active stores the platform; without one it returns the stored pointer.
    Social::Active(platform);
    EXPECT_EQ(Social::Active(), platform);
    // The slot outlives a single call, so the reset has to empty it, or a platform would carry
    // over into the next run.
    Player::Reset();
    EXPECT_EQ(Social::Active(), nullptr);
}

}  // namespace
