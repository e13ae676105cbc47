/*
 * Exercises the games platform kit through the Java bridge, calling static methods by class and
 * method name just as a caller of the native library would, while the simulator scripts what the
 * platform does. Answers come back through a callback proxy on the kit's own thread, so a test
 * flushes the simulator before it reads them. Holding answers lets a test look at the state
 * between a call and its answer. Most checks need a signed-in player, which the fixture's helpers
 * do not arrange by themselves: SignIn has to come before LoadScores or Submit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Player.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaProxy.h"
#include "kits/common/Outbox.h"
#include "kits/games_platform/Simulator.h"
#include "runtime/DateTime.h"
#include "runtime/MainThread.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Kits::GamesPlatform;
using Engine::JavaArgs;
using Engine::JavaClass;
using Engine::JavaValue;
using Json = nlohmann::ordered_json;

constexpr const char* kSocial = "com.qxlibset.QxSocialGPX.QxSocialGPX";
constexpr const char* kUser = "com.qxlibset.QxSocialGPX.QxLocalUserGPX";
constexpr const char* kSaved = "com.qxlibset.QxSocialGPX.QxSavedGamesGPX";

// The callback proxy the native library is given: keeps each answer and the thread it came on.
class Answers : public Engine::JavaProxy {
public:
    Answers() : JavaProxy("com.qxlibset.QxActivity.IQxLibSetCallback") {}

    // Returns a copy made under the lock, since the kit's thread may still be adding answers while
    // the test reads.
    std::vector<JavaValue> Values() const {
        std::lock_guard lock(mutex_);
        return values_;
    }
    std::thread::id Thread() const {
        std::lock_guard lock(mutex_);
        return thread_;
    }
    // at() throws when fewer answers have come, so reading too early fails the test instead of
    // reading past the end.
    bool Bool(std::size_t i = 0) const { return Values().at(i).As<bool>(); }
    std::optional<std::string> Text(std::size_t i = 0) const { return Values().at(i).As<std::optional<std::string>>(); }

protected:
    // The method name is ignored and just the first argument is kept, so the callback must be
    // called with at least one. One proxy can serve several calls, whose answers then line up in
    // order of arrival.
    JavaValue OnInvoke(std::string_view, JavaArgs args) override {
        std::lock_guard lock(mutex_);
        values_.push_back(args[0]);
        thread_ = std::this_thread::get_id();
        return {};
    }

private:
    // mutable, because the const readers have to lock it too.
    mutable std::mutex mutex_;
    std::vector<JavaValue> values_;
    std::thread::id thread_;
};

// A line without "call" is taken to be an event, and get throws if it has neither as text.
std::vector<std::string> Names(const std::vector<Json>& lines) {
    std::vector<std::string> names;
    for (const Json& line : lines) names.push_back(line.contains("call") ? "call " + line["call"].get<std::string>()
                                                                        : "event " + line["event"].get<std::string>());
    return names;
}

class GamesPlatformKitTest : public Testing::DataFolderFixture {
protected:
    // The outcome itself is dropped; after the flush the player counts as signed in unless a
    // failure was scripted.
    static void SignIn() {
        auto answers = std::make_shared<Answers>();
        JavaClass(kUser).CallStatic("QxLocalUserGPXAuthenticate", {answers});
        Simulator::Flush();
    }
    // type selects the rows: 0 the player's own, 1 those around the player, 2 the top. An empty
    // answer becomes the marker "<empty>", so that it can be told apart from an empty list. A null
    // answer becomes "<null>", which is not JSON, so parse throws and the test fails.
    static Json LoadScores(const std::string& board, int type, int rows) {
        auto answers = std::make_shared<Answers>();
        JavaClass(kSocial).CallStatic("QxSocialGPXLoadScores", {board, type, 2, rows, answers});
        Simulator::Flush();
        const std::string text = answers->Text().value_or("<null>");
        return text.empty() ? Json("<empty>") : Json::parse(text);
    }
    static bool Submit(std::int64_t score, const std::string& board) {
        auto answers = std::make_shared<Answers>();
        JavaClass(kSocial).CallStatic("QxSocialGPXSubmitScore", {score, board, answers});
        Simulator::Flush();
        return answers->Bool();
    }
};

TEST_F(GamesPlatformKitTest, SignInIsAnsweredLaterFromTheKitsOwnThread) {
    auto answers = std::make_shared<Answers>();
    // Holding has to start before the call; otherwise the answer could arrive before the checks
    // below and the player would already be signed in.
    Simulator::HoldAnswers();
    JavaClass(kUser).CallStatic("QxLocalUserGPXAuthenticate", {answers});
    EXPECT_EQ(Simulator::HeldAnswers(), 1u);
    EXPECT_FALSE(JavaClass(kUser).CallStatic<bool>("QxLocalUserGPXIsAuthenticated")) << "signed in only when answered";
    EXPECT_TRUE(JavaClass(kUser).CallStatic<std::optional<std::string>>("QxLocalUserGPXGetCurrentPlayerJSON") ==
                std::nullopt);

    Simulator::ReleaseAnswers();
    Simulator::Flush();
    // Exactly one answer: releasing a held answer must not deliver it twice.
    ASSERT_EQ(answers->Values().size(), 1u);
    EXPECT_TRUE(answers->Bool());
    EXPECT_NE(answers->Thread(), std::this_thread::get_id());
    // A default id would mean that no answer had been recorded, which the comparison above would
    // let through.
    EXPECT_NE(answers->Thread(), std::thread::id());
    EXPECT_TRUE(JavaClass(kUser).CallStatic<bool>("QxLocalUserGPXIsAuthenticated"));
    const Json player = Json::parse(JavaClass(kUser).CallStatic<std::string>("QxLocalUserGPXGetCurrentPlayerJSON"));
    EXPECT_EQ(player, Simulator::Player().ToJson());
    EXPECT_EQ(player.begin().key(), "id") << "keys in the record's order";

    // The sign-in event comes after the two queries because its answer was held while they ran. It
    // is written when the answer is given, not when the call is made.
    EXPECT_EQ(Names(Kits::Outbox::Lines("games_platform")),
              (std::vector<std::string>{"call QxLocalUserGPXAuthenticate", "call QxLocalUserGPXIsAuthenticated",
                                        "call QxLocalUserGPXGetCurrentPlayerJSON", "event QxLocalUserGPXAuthenticate",
                                        "call QxLocalUserGPXIsAuthenticated",
                                        "call QxLocalUserGPXGetCurrentPlayerJSON"}));
    EXPECT_EQ(Kits::Outbox::Lines("games_platform")[3]["answer"], true);
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "outbox" / "games_platform.jsonl"));
}

TEST_F(GamesPlatformKitTest, AScriptedFailedSignInLeavesThePlayerSignedOut) {
    Simulator::FailSignIns(1);
    auto first = std::make_shared<Answers>();
    auto second = std::make_shared<Answers>();
    JavaClass(kUser).CallStatic("QxLocalUserGPXAuthenticate", {first});
    Simulator::Flush();
    EXPECT_FALSE(first->Bool());
    EXPECT_FALSE(Simulator::SignedIn());
    JavaClass(kUser).CallStatic("QxLocalUserGPXAuthenticate", {second});
    Simulator::Flush();
    EXPECT_TRUE(second->Bool()) << "only the next sign-in failed";
}

TEST_F(GamesPlatformKitTest, PermissionsAreGrantedToASignedInPlayerUnlessDenied) {
    // The bridge passes permissions as plain numbers; 1 is DriveAppFolder, as the denial below
    // shows.
    auto has = [](int permission) {
        return JavaClass(kSocial).CallStatic<bool>("QxSocialGPXHasPermission", {permission});
    };
    EXPECT_FALSE(has(1)) << "signed out";
    SignIn();
    EXPECT_TRUE(has(0));
    EXPECT_TRUE(has(1));
    EXPECT_TRUE(has(2));
    EXPECT_FALSE(has(3)) << "no such permission";
    Simulator::SetPermission(Permission::DriveAppFolder, false);
    EXPECT_FALSE(has(1));
    auto answers = std::make_shared<Answers>();
    // Both requests share one proxy, so index 0 answers permission 1 and index 1 answers
    // permission 2.
    JavaClass(kSocial).CallStatic("QxSocialGPXRequestPermission", {1, answers});
    JavaClass(kSocial).CallStatic("QxSocialGPXRequestPermission", {2, answers});
    Simulator::Flush();
    ASSERT_EQ(answers->Values().size(), 2u);
    EXPECT_FALSE(answers->Bool(0)) << "a denied permission stays denied";
    EXPECT_TRUE(answers->Bool(1));
}

TEST_F(GamesPlatformKitTest, ScoresAreRankedBestFirstAndTheRowsFollowTheKindAsked) {
    SignIn();
    const std::string board = "leaderboard_best_cake";  // rivals 1800, 1250, 900
    EXPECT_EQ(LoadScores(board, 0, -1), Json("<empty>")) << "the player has no score yet";
    EXPECT_TRUE(Submit(1500, board));
    // The lower score is accepted with true, yet the player's row below still shows 1500.
    EXPECT_TRUE(Submit(1000, board)) << "taken, but the best stays";

    const Json top = LoadScores(board, 2, -1);
    ASSERT_TRUE(top.is_array());
    // Three rivals and the player. With 1500 between 1800 and 1250 the player takes rank 2, which
    // is index 1 in the list.
    ASSERT_EQ(top.size(), 4u);
    std::vector<std::int64_t> scores, ranks;
    for (const Json& row : top) {
        scores.push_back(row["score"]);
        ranks.push_back(row["rank"]);
    }
    EXPECT_EQ(scores, (std::vector<std::int64_t>{1800, 1500, 1250, 900}));
    EXPECT_EQ(ranks, (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(top[1]["playerId"], Simulator::Player().id);
    EXPECT_EQ(top[0]["displayScore"], "1,800");
    EXPECT_EQ(top[1]["timestampMillis"], 1704067200000) << "the clock's now";

    // Asking for the player's own score gives a single object, not a list with one row.
    const Json mine = LoadScores(board, 0, -1);
    ASSERT_TRUE(mine.is_object());
    EXPECT_EQ(mine["score"], 1500);
    EXPECT_EQ(mine["rank"], 2);
    // A positive row count cuts the list, here from 4 rows to 2, whereas -1 returned all of them.
    EXPECT_EQ(LoadScores(board, 2, 2).size(), 2u);
    // With room for one row, the window around the player holds the player's own row and not the
    // leader's.
    const Json around = LoadScores(board, 1, 1);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0]["score"], 1500) << "centred on the player";

    // An unknown board is no error: a list kind answers with an empty list and the own score with
    // an empty text, the same as for a player without a score.
    EXPECT_EQ(LoadScores("no_such_board", 2, -1), Json::array());
    EXPECT_EQ(LoadScores("no_such_board", 0, -1), Json("<empty>"));
}

TEST_F(GamesPlatformKitTest, AchievementsUnlockByIdAndLoadAsRecords) {
    SignIn();
    auto answers = std::make_shared<Answers>();
    // The three calls share one proxy, so indexes 0, 1 and 2 below follow the order of the calls.
    JavaClass(kSocial).CallStatic("QxSocialGPXUnlockAchievement", {"achievement_first_cake", answers});
    JavaClass(kSocial).CallStatic("QxSocialGPXUnlockAchievement", {"no_such_achievement", answers});
    JavaClass(kSocial).CallStatic("QxSocialGPXLoadAchievements", {answers});
    Simulator::Flush();
    ASSERT_EQ(answers->Values().size(), 3u);
    EXPECT_TRUE(answers->Bool(0));
    // An unknown id is answered with false, and the list that follows still has its two records.
    EXPECT_FALSE(answers->Bool(1));
    const Json list = Json::parse(*answers->Text(2));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["state"], 0) << "unlocked";
    EXPECT_EQ(list[0]["lastUpdatedTimestamp"], 1704067200000);
    EXPECT_EQ(list[1]["type"], 1);
    // ordered_json keeps the order of the parsed text, so this pins both the set of keys and their
    // order; adding or moving a field in the record breaks it.
    std::vector<std::string> keys;
    for (const auto& [key, value] : list[0].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "description", "xpValue", "state", "type",
                                              "lastUpdatedTimestamp", "currentSteps", "totalSteps",
                                              "revealedImageUri", "unlockedImageUri"}));
}

TEST_F(GamesPlatformKitTest, ScriptedAnswersReplaceTheNextAnswersOfTheirKindInOrder) {
    SignIn();
    // Scripts of one kind form a queue: the three achievement answers are used first to last,
    // while the player script waits for its own kind of call.
    Simulator::ScriptAnswer(Simulator::Answer::Achievements, "[]");
    Simulator::ScriptAnswer(Simulator::Answer::Achievements, std::nullopt);
    // Scripted text is passed on without a check, which lets callers be tested with answers that
    // do not parse.
    Simulator::ScriptAnswer(Simulator::Answer::Achievements, "{not json");
    Simulator::ScriptAnswer(Simulator::Answer::Player, "");
    auto answers = std::make_shared<Answers>();
    // One load more than there are scripts, so the fourth gets the ordinary list of two records.
    for (int i = 0; i < 4; ++i) JavaClass(kSocial).CallStatic("QxSocialGPXLoadAchievements", {answers});
    Simulator::Flush();
    ASSERT_EQ(answers->Values().size(), 4u);
    EXPECT_EQ(answers->Text(0), "[]");
    EXPECT_TRUE(answers->Values()[1].IsNull()) << "Java's null";
    EXPECT_EQ(answers->Text(2), "{not json");
    EXPECT_EQ(Json::parse(*answers->Text(3)).size(), 2u) << "scripts used up";
    EXPECT_EQ(JavaClass(kUser).CallStatic<std::string>("QxLocalUserGPXGetCurrentPlayerJSON"), "");
}

TEST_F(GamesPlatformKitTest, TheSavedGameIsKeptByGoodSavesAndAnsweredToTheCallbacksLastSet) {
    SignIn();
    auto saved = std::make_shared<Answers>();
    auto loaded = std::make_shared<Answers>();
    JavaClass(kSaved).CallStatic("QxSavedGamesGPXInit");
    // Loads and saves carry no callback of their own, so both proxies have to be set before the
    // calls that they answer.
    JavaClass(kSaved).CallStatic("QxSavedGamesGPXSetCallbacks", {saved, loaded});
    JavaClass(kSaved).CallStatic("QxSavedGamesGPXLoadGameProgress");
    JavaClass(kSaved).CallStatic("QxSavedGamesGPXSaveGameProgress", {R"({"n":1})"});
    // The failure is scripted after the first save was requested, and it falls on the second one.
    Simulator::FailSaves(1);
    JavaClass(kSaved).CallStatic("QxSavedGamesGPXSaveGameProgress", {R"({"n":2})"});
    JavaClass(kSaved).CallStatic("QxSavedGamesGPXLoadGameProgress");
    Simulator::Flush();
    EXPECT_EQ(Simulator::SavedGamesInits(), 1);
    // saved receives the two save results and loaded the two documents, so each proxy has its own
    // indexes although the calls alternate.
    ASSERT_EQ(saved->Values().size(), 2u);
    EXPECT_TRUE(saved->Bool(0));
    EXPECT_FALSE(saved->Bool(1));
    ASSERT_EQ(loaded->Values().size(), 2u);
    EXPECT_EQ(loaded->Text(0), "") << "nothing saved yet";
    EXPECT_EQ(loaded->Text(1), R"({"n":1})") << "the failed save changed nothing";

    JavaClass(kSaved).CallStatic("QxSavedGamesGPXDeleteGameProgress");
    // After a delete there is no document at all, which nullopt tells apart from an empty one.
    EXPECT_EQ(Simulator::SavedDocument(), std::nullopt);
}

TEST_F(GamesPlatformKitTest, TheServerAuthCodeIsMaskedInTheOutbox) {
    // A null client id is allowed, but then the code stays empty even for a signed-in player. The
    // second Init sets the id without a new sign-in being needed.
    JavaClass(kSocial).CallStatic("QxSocialGPXInit", {JavaValue()});
    SignIn();
    EXPECT_EQ(JavaClass(kSocial).CallStatic<std::string>("QxSocialGPXGetServerAuthCode"), "")
        << "no web client id, no code";
    JavaClass(kSocial).CallStatic("QxSocialGPXInit", {"web-client-7"});
    EXPECT_EQ(Simulator::WebClientId(), "web-client-7");
    const std::string code = JavaClass(kSocial).CallStatic<std::string>("QxSocialGPXGetServerAuthCode");
    // An empty code would be found at position 0 of the file, so the search below would fail for
    // the wrong reason.
    ASSERT_FALSE(code.empty());

    const std::string file = EngineTests::ReadText(DataFolder() / "outbox" / "games_platform.jsonl");
    EXPECT_EQ(file.find(code), std::string::npos);
    // The code request was the last call made to the kit, so its line is the newest.
    const Json line = Kits::Outbox::Lines("games_platform").back();
    EXPECT_EQ(line["call"], "QxSocialGPXGetServerAuthCode");
    EXPECT_EQ(line["serverAuthCode"], "<secret, " + std::to_string(code.size()) + " characters>");
}

TEST_F(GamesPlatformKitTest, AResetDropsHeldAnswersAndBringsTheHealthyPlatformBack) {
    SignIn();
    JavaClass(kSocial).CallStatic("QxSocialGPXShowAchievementsUI");
    JavaClass(kSocial).CallStatic("QxSocialGPXShowLeaderboardUI");
    EXPECT_EQ(Simulator::ScreensShown(), (std::vector<std::string>{"achievements", "leaderboards"}));
    // Empties the list so that the two achievements found after the reset prove that the defaults
    // came back.
    Simulator::SetAchievements({});
    auto answers = std::make_shared<Answers>();
    Simulator::HoldAnswers();
    JavaClass(kSocial).CallStatic("QxSocialGPXLoadAchievements", {answers});
    // The weak pointer watches the proxy without keeping it alive. Once the test gives up its own
    // pointer, the proxy lives just as long as the kit holds the unanswered call.
    std::weak_ptr<Answers> held = answers;
    answers.reset();
    EXPECT_FALSE(held.expired()) << "the kit holds the callback";

    Engine::Player::Reset();
    // An expired pointer shows that the reset released the callback, so nothing can reach it
    // later.
    EXPECT_TRUE(held.expired()) << "dropped, never answered";
    EXPECT_FALSE(Simulator::SignedIn());
    EXPECT_EQ(Simulator::Achievements().size(), 2u);
    EXPECT_TRUE(Simulator::ScreensShown().empty());
    EXPECT_EQ(Simulator::HeldAnswers(), 0u);
    // The hold must have ended with the reset as well; if it had not, this sign-in would be held
    // and SignedIn would stay false.
    SignIn();  // answers flow again
    EXPECT_TRUE(Simulator::SignedIn());
}

}  // namespace
