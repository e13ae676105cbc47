/*
 * Checks how the store target and the settings asset decide which social, user and saved-games
 * objects the manager holds, and whether it reports the platform as available. The manager and the
 * settings are cached, so each table case resets them and sets up the target and the asset before
 * it first asks the manager anything. Another test reads the authored settings asset. The last
 * drives the dummies directly and shows that they answer inside the call and leave the kit's
 * outbox empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/resources/Resources.h"
#include "framework/periphery/gpx/GpxManager.h"
#include "framework/periphery/gpx/LocalUserGpxDummy.h"
#include "framework/periphery/gpx/SavedGamesGpx.h"
#include "framework/periphery/gpx/SavedGamesGpxDummy.h"
#include "framework/periphery/gpx/SocialGpxDummy.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/framework/periphery/gpx/GpxFixture.h"

namespace {

using namespace Modules::Gpx;
using Modules::Atrium::AndroidTarget;

class GpxManagerTest : public GpxTests::GpxFixture {};

// The states of the settings asset: not there, there but switched off, there and switched on. The
// numeric values appear in the case names.
enum class Asset { Missing, Disabled, Enabled };

// Two separate decisions are tested. The target alone picks real members or dummies, and the asset
// only affects availability, so the main store with a missing or disabled asset still gets real
// members but reports the platform as unavailable.
TEST_F(GpxManagerTest, TheStoreTargetChoosesTheMembersAndTheSettingsDecideAvailability) {
    const struct {
        AndroidTarget target;
        Asset asset;
        bool available;
        bool real;
    } cases[] = {
        {AndroidTarget::StoreTwo, Asset::Enabled, false, false},
        {AndroidTarget::StoreFour, Asset::Enabled, false, false},
        {AndroidTarget::None, Asset::Enabled, false, false},
        {AndroidTarget::MainStore, Asset::Missing, false, true},
        {AndroidTarget::MainStore, Asset::Disabled, false, true},
        {AndroidTarget::MainStore, Asset::Enabled, true, true},
    };
    // Kept so that the last line of the test can put it back.
    const std::filesystem::path assets = Engine::Resources::Root();
    // An empty root makes Missing really missing, since the authored settings asset could
    // otherwise be found. The folder is declared outside the loop because every case points the
    // root at it.
    EngineTests::TempFolder empty;
    for (const auto& c : cases) {
        // The number after the slash is the asset state: 0 missing, 1 disabled, 2 enabled.
        const std::string name = std::to_string(static_cast<int>(c.target)) + "/" + std::to_string(static_cast<int>(c.asset));
        // The resets come before the new target and asset; otherwise the manager and settings
        // cached by the previous case would answer for this one.
        GpxManager::Reset();
        QxGPXSettings::ResetCache();
        Engine::Resources::Reset();
        Engine::Resources::SetRoot(empty.Path());
        GpxStoreTarget::Set(c.target);
        if (c.asset != Asset::Missing) {
            auto settings = std::make_shared<QxGPXSettings>();
            settings->isGpxEnabled = c.asset == Asset::Enabled;
            // Registered under the name by which the settings are looked up; the Enabled case is
            // available only because this object is found.
            Engine::Resources::Add("QxGPXSettings", settings);
        }

        // Asked before the instance is fetched, so availability does not depend on the caller
        // having created the manager.
        EXPECT_EQ(GpxManager::IsGpxAvailable(), c.available) << name;
        GpxManager& manager = GpxManager::Instance();
        EXPECT_EQ(&GpxManager::Instance(), &manager) << name << ": one instance";
        EXPECT_EQ(GpxManager::SocialGpx(), manager.socialGpx) << name;
        // Each member is cast to both the real and the dummy type, so exactly one of the two must
        // match.
        EXPECT_EQ(std::dynamic_pointer_cast<Modules::Gpx::SocialGpx>(manager.socialGpx) != nullptr, c.real) << name;
        EXPECT_EQ(std::dynamic_pointer_cast<SocialGpxDummy>(manager.socialGpx) != nullptr, !c.real) << name;
        EXPECT_EQ(std::dynamic_pointer_cast<Modules::Gpx::LocalUserGpx>(manager.localUserGpx) != nullptr, c.real) << name;
        EXPECT_EQ(std::dynamic_pointer_cast<LocalUserGpxDummy>(manager.localUserGpx) != nullptr, !c.real) << name;
        EXPECT_EQ(std::dynamic_pointer_cast<Modules::Gpx::SavedGamesGpx>(manager.savedGamesGpx) != nullptr, c.real)
            << name;
        EXPECT_EQ(std::dynamic_pointer_cast<SavedGamesGpxDummy>(manager.savedGamesGpx) != nullptr, !c.real) << name;
        if (c.real) {
            // The same object, not merely an equal one, so the user held by the manager and the
            // one the social platform works with cannot drift apart.
            EXPECT_EQ(manager.socialGpx->localUser(), manager.localUserGpx) << name << ": the social platform's own user";
        }
    }
    // Reached even when a check fails, because the loop uses only EXPECT. The root must leave the
    // temporary folder before that folder goes out of scope.
    Engine::Resources::SetRoot(assets);
}

TEST_F(GpxManagerTest, TheAuthoredSettingsEnableThePlatformOnTheMainStoreWithoutAWebClientId) {
    // Loads the authored asset, as the root is left alone here and the fixture has cleared the
    // settings cache.
    const std::shared_ptr<QxGPXSettings> settings = QxGPXSettings::Instance();
    EXPECT_TRUE(QxGPXSettings::DoesInstanceExist());
    EXPECT_TRUE(settings->isGpxEnabled);
    EXPECT_FALSE(settings->AppId().empty());
    EXPECT_EQ(settings->WebClientId(), "");
    EXPECT_TRUE(settings->IsGpxEnabled());
    EXPECT_TRUE(GpxManager::IsGpxAvailable()) << "the build targets the main store";
    // Follows from the empty web client id: without one no server auth code is requested.
    EXPECT_FALSE(GpxManager::SocialGpx()->IsRequestedAuthCode());

    // The settings object already in hand sees the new target, so IsGpxEnabled checks the target
    // on each call, while the isGpxEnabled field is just the stored flag.
    GpxStoreTarget::Set(AndroidTarget::StoreThree);
    EXPECT_FALSE(settings->IsGpxEnabled()) << "enabled only on the main store";
    // Clearing the override brings back the target of the build.
    GpxStoreTarget::Set(std::nullopt);
    EXPECT_EQ(GpxStoreTarget::Current(), AndroidTarget::MainStore);
}

// On other stores every member answers neutrally, and every callback runs at once.
TEST_F(GpxManagerTest, TheDummiesAnswerNeutrallyAndAtOnce) {
    SocialGpxDummy social;
    LocalUserGpxDummy user;
    SavedGamesGpxDummy saved;
    int answers = 0;
    // Takes the plain yes-or-no answers of both the social and the user dummy. Each run raises the
    // shared count, so a callback that never ran shows up in the total.
    auto expectFalse = System::Action<bool>([&](bool v) {
        EXPECT_FALSE(v);
        ++answers;
    });

    EXPECT_EQ(social.localUser(), nullptr);
    EXPECT_FALSE(social.IsRequestedAuthCode());
    EXPECT_EQ(social.GetServerAuthCode(), "");
    EXPECT_FALSE(social.HasPermission(GpxPermission::GamesLite));
    EXPECT_EQ(social.CreateAchievement(), nullptr);
    EXPECT_EQ(social.CreateLeaderboard(), nullptr);
    EXPECT_FALSE(social.GetLoading(nullptr));
    social.RequestPermission(GpxPermission::Profile, expectFalse);
    social.ReportProgress("a", 100.0, expectFalse);
    social.ReportScore(5, "b", expectFalse);
    social.Authenticate(nullptr, expectFalse);
    social.LoadFriends(nullptr, expectFalse);
    // The typed null selects the overload that takes a board, not one that takes a board id.
    social.LoadScores(std::shared_ptr<Engine::ILeaderboard>(), expectFalse);
    social.Authenticate(nullptr, System::Action<bool, std::string>([&](bool v, std::string text) {
                            EXPECT_FALSE(v);
                            EXPECT_EQ(text, "");
                            ++answers;
                        }));
    social.LoadScores("b", System::Action<Engine::SocialArray<Engine::IScore>>([&](auto scores) {
                          EXPECT_FALSE(scores.has_value());
                          ++answers;
                      }));
    social.LoadAchievements(System::Action<Engine::SocialArray<Engine::IAchievement>>([&](auto list) {
        EXPECT_FALSE(list.has_value());
        ++answers;
    }));
    social.LoadUsers({"u1"}, System::Action<Engine::SocialArray<Engine::IUserProfile>>([&](auto users) {
                         EXPECT_FALSE(users.has_value());
                         ++answers;
                     }));
    LeaderboardConfiguration configuration{LeaderboardType::Top, Engine::TimeScope::Week, 10};
    social.LeaderboardConfiguration(configuration);
    EXPECT_EQ(social.LeaderboardConfiguration(), configuration) << "the one thing kept";

    EXPECT_EQ(user.userName(), "");
    EXPECT_EQ(user.id(), "");
    EXPECT_EQ(user.state(), Engine::UserState::Offline);
    EXPECT_FALSE(user.authenticated());
    EXPECT_FALSE(user.underage());
    EXPECT_TRUE(user.friends().empty());
    user.Authenticate(expectFalse);
    user.LoadFriends(expectFalse);
    user.Authenticate(System::Action<bool, std::string>([&](bool v, std::string text) {
        EXPECT_FALSE(v);
        EXPECT_EQ(text, "");
        ++answers;
    }));
    // Ten answers from the social dummy and three from the user dummy. There is no Settle before
    // this line, so each callback must have run inside its call.
    EXPECT_EQ(answers, 13);

    const System::DateTime date(2020, 5, 6);
    EXPECT_EQ(saved.GetInt("k", 7), 7) << "the given default, not zero";
    EXPECT_EQ(saved.GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(saved.GetDouble("k", 2.5), 2.5);
    EXPECT_TRUE(saved.GetBool("k", true));
    EXPECT_EQ(saved.GetString("k", "d"), "d");
    EXPECT_EQ(saved.GetDateTime("k", date), date);
    // Even with the save flag set the write is dropped, as the missing key below shows.
    saved.SetInt("k", 1, true);
    EXPECT_FALSE(saved.HasKey("k"));
    EXPECT_FALSE(saved.IsAuthenticated());
    EXPECT_FALSE(saved.IsLoaded());
    // Comes last so that it covers all the calls above.
    EXPECT_TRUE(Kits::Outbox::Lines("games_platform").empty()) << "no dummy reaches the native side";
}

}  // namespace
