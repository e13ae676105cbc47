/*
 * Drives the local user and the social object against a simulated games kit and checks what they
 * report back. A test scripts the Simulator first and then calls the object. Where an answer is
 * asynchronous, Simulator::Flush lets the kit's thread deliver it and Settle then lets the main
 * thread handle it, so a check between the two proves that nothing ran too early. Simulator and
 * Engine::Player hold static state, which is why the loops over several cases reset the player at
 * the top of each round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Player.h"
#include "engine/social/Social.h"
#include "framework/periphery/gpx/LocalUserGpx.h"
#include "framework/periphery/gpx/NativeUserProfile.h"
#include "framework/periphery/gpx/SocialGpx.h"
#include "kits/games_platform/Simulator.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "tests/framework/periphery/gpx/GpxFixture.h"

namespace {

using namespace Modules::Gpx;
using Kits::GamesPlatform::PlayerRecord;
using Kits::GamesPlatform::Simulator;
using Answer = Kits::GamesPlatform::Simulator::Answer;

class SocialGpxTest : public GpxTests::GpxFixture {};

// The sign-in answer comes from the kit's thread; the player's record is read, the name and id
// set and the callback run on the main thread.
TEST_F(SocialGpxTest, SignInAnsweredOnTheKitsThreadIsHandledOnTheMainThread) {
    PlayerRecord ann;
    ann.id = "p1";
    ann.displayName = "Ann";
    // The last three fields are what the callback and the user must hold after the second sign-in.
    // A record that is empty, null or malformed leaves the first player's "Cake Fan" and "p-0001"
    // in place while the sign-in still answers true. A valid record without displayName does
    // replace the old values: the id becomes "p1" and the name is cleared, with no fallback to
    // "name".
    const struct {
        const char* name;
        std::optional<std::string> record;  // scripted; none: the kit's own record of Ann
        bool fails;
        std::optional<std::string> userName;
        std::optional<std::string> id;
        bool answer;
        const char* error;
    } cases[] = {
        {"Ann and p1", std::nullopt, false, "Ann", "p1", true, nullptr},
        {"no displayName", R"({"id":"p1","name":"ann"})", false, std::nullopt, "p1", true, nullptr},
        {"an empty record", "", false, "Cake Fan", "p-0001", true, nullptr},
        {"a null record", "null", false, "Cake Fan", "p-0001", true, "not a JSON object"},
        {"a malformed record", "{\"id\":", false, "Cake Fan", "p-0001", true, "not JSON"},
        {"false", std::nullopt, true, "Cake Fan", "p-0001", false, nullptr},
    };
    for (const auto& c : cases) {
        Engine::Player::Reset();
        log().Clear();
        auto user = std::make_shared<LocalUserGpx>();
        EXPECT_EQ(user->userName(), std::nullopt) << c.name << ": none before a sign-in";
        // This first sign-in gives the user values that differ from Ann's, so the later checks can
        // tell kept values from replaced ones. It also shows that an empty action is accepted.
        user->Authenticate(System::Action<bool>());  // the kit's default player first
        Settle();
        ASSERT_EQ(user->userName(), "Cake Fan") << c.name;

        // Player, scripted record and failure are set only after the first sign-in has settled;
        // set earlier, they would be used up or read by that one.
        Simulator::SetPlayer(ann);
        if (c.record) Simulator::ScriptAnswer(Answer::Player, *c.record);
        if (c.fails) Simulator::FailSignIns(1);
        int calls = 0;
        // Starts as the opposite of the expected value, so a callback that never writes it fails
        // the comparison below.
        bool answer = !c.answer;
        std::thread::id ranOn;
        user->Authenticate(System::Action<bool>([&](bool success) {
            ++calls;
            answer = success;
            ranOn = std::this_thread::get_id();
        }));
        // Flush makes the kit answer, but the result is only handed over. Callback, name and id
        // must stay untouched until Settle.
        Simulator::Flush();
        EXPECT_EQ(calls, 0) << c.name << ": nothing runs on the kit's thread";
        EXPECT_EQ(user->userName(), "Cake Fan") << c.name;
        Settle();
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(answer, c.answer) << c.name;
        EXPECT_EQ(ranOn, std::this_thread::get_id()) << c.name;
        EXPECT_EQ(user->userName(), c.userName) << c.name;
        EXPECT_EQ(user->id(), c.id) << c.name;
        if (c.error)
            EXPECT_TRUE(log().ContainsError(c.error)) << c.name;
        else
            EXPECT_EQ(log().Count(Engine::LogType::Error), 0u) << c.name;
    }
}

TEST_F(SocialGpxTest, TheLocalUserAsksTheNativeSideAndLeavesFriendsUnimplemented) {
    auto user = std::make_shared<LocalUserGpx>();
    EXPECT_FALSE(user->authenticated());
    Simulator::SetSignedIn(true);
    Simulator::SetUnderage(true);
    EXPECT_TRUE(user->authenticated());
    EXPECT_TRUE(user->underage());
    EXPECT_FALSE(user->isFriend());
    EXPECT_EQ(user->state(), Engine::UserState::Online);
    EXPECT_EQ(user->image(), nullptr);
    // These three throw from the call itself and do not report through the action. The
    // Authenticate overload with a text differs here from the one on SocialGpx, which answers
    // false at once.
    EXPECT_THROW(user->friends(), System::NotImplementedException);
    EXPECT_THROW(user->LoadFriends(System::Action<bool>()), System::NotImplementedException);
    EXPECT_THROW(user->Authenticate(System::Action<bool, std::string>()), System::NotImplementedException);
}

TEST_F(SocialGpxTest, TheWebClientIdDecidesWhetherAServerAuthCodeIsAskedFor) {
    const struct {
        const char* name;
        bool settings;
        std::string webClientId;
    } cases[] = {{"no settings", false, ""}, {"an empty web client id", true, ""}, {"a web client id", true, "web-1"}};
    for (const auto& c : cases) {
        Engine::Player::Reset();
        // The settings object is made in each round but passed on only when the case asks for it.
        // A null settings pointer and an empty id must behave alike.
        auto settings = std::make_shared<QxGPXSettings>();
        settings->webClientId = c.webClientId;
        auto social = std::make_shared<SocialGpx>(std::make_shared<LocalUserGpx>(),
                                                  c.settings ? settings : std::shared_ptr<QxGPXSettings>());
        // The case without settings also has an empty id, so this one condition gives the expected
        // result for all three cases.
        const bool asks = !c.webClientId.empty();
        EXPECT_EQ(social->IsRequestedAuthCode(), asks) << c.name;
        EXPECT_EQ(social->webClientId().has_value(), asks) << c.name;

        social->Activate();
        EXPECT_EQ(Engine::Social::Active(), social) << c.name;
        EXPECT_TRUE(Simulator::Initialized()) << c.name;
        EXPECT_EQ(Simulator::WebClientId(), asks ? std::optional<std::string>(c.webClientId) : std::nullopt)
            << c.name << ": null without one";

        // Signed in for each case, so an empty code cannot be put down to a missing sign-in.
        Simulator::SetSignedIn(true);
        const std::string code = social->GetServerAuthCode();
        EXPECT_EQ(code.empty(), !asks) << c.name;
        EXPECT_EQ(NativeCalls("QxSocialGPXGetServerAuthCode"), asks ? 1 : 0) << c.name << ": asked only with an id";
        // The guard is needed because searching for an empty string finds it at position 0, which
        // would fail the check for any logged entry.
        if (asks) {
            for (const auto& entry : log().Entries())
                EXPECT_EQ(entry.message.find(code), std::string::npos) << "the code is never logged";
        }
    }
}

TEST_F(SocialGpxTest, PermissionsAreAskedOfTheNativeSideAndRequestsAnsweredOnTheMainThread) {
    auto social = MakeSocial();
    Simulator::SetSignedIn(true);
    Simulator::SetPermission(Kits::GamesPlatform::Permission::DriveAppFolder, false);
    EXPECT_TRUE(social->HasPermission(GpxPermission::Profile));
    EXPECT_FALSE(social->HasPermission(GpxPermission::DriveAppFolder));
    EXPECT_TRUE(social->HasPermission(GpxPermission::GamesLite));
    // Each of the three questions above made one native call, in order, so index 1 is the
    // DriveAppFolder question.
    const auto asked = NativeCallLines("QxSocialGPXHasPermission");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1]["permission"], 1) << "sent as its number";

    std::vector<bool> answers;
    social->RequestPermission(GpxPermission::DriveAppFolder, System::Action<bool>([&](bool v) { answers.push_back(v); }));
    social->RequestPermission(GpxPermission::GamesLite, System::Action<bool>([&](bool v) { answers.push_back(v); }));
    // A request with an empty action is allowed and adds no answer, so three requests leave two
    // entries: false for the refused DriveAppFolder, then true for GamesLite.
    social->RequestPermission(GpxPermission::GamesLite, System::Action<bool>());
    Simulator::Flush();
    EXPECT_TRUE(answers.empty()) << "not on the kit's thread";
    Settle();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(SocialGpxTest, SignOutScreensAndTheOperationsWithoutANativeSide) {
    auto social = MakeSocial();
    Simulator::SetSignedIn(true);
    social->ShowAchievementsUI();
    social->ShowLeaderboardUI();
    EXPECT_EQ(Simulator::ScreensShown(), (std::vector<std::string>{"achievements", "leaderboards"}));
    social->SignOut();
    EXPECT_FALSE(Simulator::SignedIn());

    // These answer at once, so nobody waits for an answer that never comes.
    int answers = 0;
    social->LoadUsers({"p1"}, System::Action<Engine::SocialArray<Engine::IUserProfile>>([&](auto users) {
                          // A failed ASSERT inside a lambda leaves only the lambda. The increment
                          // is then skipped and the total at the end falls short as well.
                          ASSERT_TRUE(users.has_value());
                          EXPECT_TRUE(users->empty());
                          ++answers;
                      }));
    // From here a false answer counts 1 and a true one 100. Four calls answered once each with
    // false or an empty list give 4, whereas a single true would give 103.
    social->Authenticate(social->localUser(), System::Action<bool>([&](bool v) { answers += v ? 100 : 1; }));
    social->Authenticate(social->localUser(), System::Action<bool, std::string>([&](bool v, std::string text) {
                             EXPECT_EQ(text, "");
                             answers += v ? 100 : 1;
                         }));
    social->LoadFriends(social->localUser(), System::Action<bool>([&](bool v) { answers += v ? 100 : 1; }));
    // Checked without Flush or Settle, which proves that the callbacks ran inside the calls
    // themselves.
    EXPECT_EQ(answers, 4);
}

TEST_F(SocialGpxTest, ThePlayerRecordReadsItsFieldsAndWritesItsText) {
    // hiResImageUri is the number 7 on purpose. A field of the wrong type is left unset instead of
    // being converted or refusing the whole record, and ToString then prints nothing between "= "
    // and the full stop.
    const NativeUserProfile profile = NativeUserProfile::FromJson(nlohmann::ordered_json::parse(
        R"({"id":"p1","name":"ann","displayName":"Ann","title":"Baker","iconImageUri":"i","hiResImageUri":7})"));
    EXPECT_EQ(profile.displayName, "Ann");
    EXPECT_EQ(profile.hiResImageUri, std::nullopt) << "not a text";
    EXPECT_EQ(profile.ToString(),
              "[NativeUserProfile] id = p1, name = ann, displayName = Ann, title = Baker, iconImageUri = i, "
              "hiResImageUri = .");
    const UserProfileGpx user(profile);
    // The user name is taken from displayName, "Ann", and not from name, "ann".
    EXPECT_EQ(user.userName(), "Ann");
    EXPECT_EQ(user.id(), "p1");
}

}  // namespace
