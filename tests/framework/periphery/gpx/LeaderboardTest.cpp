/*
 * Checks how score rows and leaderboards pass between the wrappers and the simulated platform. The
 * fixture signs the player in and keeps one social platform, which the boards and scores send
 * their requests through. A request is logged in the kit's outbox with its type, row count and
 * time span, and its answer is read on the main thread during Settle, as one record or as a list
 * depending on the row kind asked for. The order of the logged calls shows whether a board went on
 * to ask for the player's own score.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/periphery/gpx/LeaderboardGpx.h"
#include "framework/periphery/gpx/ScoreGpx.h"
#include "kits/games_platform/Simulator.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "tests/framework/periphery/gpx/GpxFixture.h"

namespace {

using namespace Modules::Gpx;
using Kits::GamesPlatform::Simulator;

constexpr const char* kBoard = "leaderboard_best_cake";  // rivals 1800, 1250, 900

class LeaderboardTest : public GpxTests::GpxFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since it clears the cached settings and manager before the
        // platform is made.
        GpxFixture::SetUp();
        social = MakeSocial();
        Simulator::SetSignedIn(true);
    }

    // Makes an all-time board that is ready to load: it already has its platform and the id of the
    // simulator's board.
    std::shared_ptr<LeaderboardGpx> Board(LeaderboardType type) {
        auto board = std::make_shared<LeaderboardGpx>(type, Engine::TimeScope::AllTime, social);
        board->id(kBoard);
        return board;
    }

    std::shared_ptr<SocialGpx> social;
};

TEST_F(LeaderboardTest, TheScoresAnswerFollowsTheRowKindAsked) {
    // Three rows whose players differ, so the checks below can see both the number of rows and
    // their order.
    const std::string three =
        R"([{"score":30,"playerId":"a","rank":1},{"score":20,"playerId":"b","rank":2},{"score":10,"playerId":"c","rank":3}])";
    // The player's own kind expects a single object and the other kinds a list; the wrong shape
    // gives no scores and logs nothing. An empty list is still a list here, with zero rows, unlike
    // an empty text or null. Only text that is not JSON is logged as an error.
    const struct {
        const char* name;
        LeaderboardType type;
        std::optional<std::string> answer;
        std::optional<std::vector<std::string>> players;
        const char* error;
    } cases[] = {
        {"the player's record", LeaderboardType::CurrentPlayer, R"({"score":5,"playerId":"me","rank":9})",
         std::vector<std::string>{"me"}, nullptr},
        {"a list for the player", LeaderboardType::CurrentPlayer, three, std::nullopt, nullptr},
        {"top three", LeaderboardType::Top, three, std::vector<std::string>{"a", "b", "c"}, nullptr},
        {"centred", LeaderboardType::Centered, three, std::vector<std::string>{"a", "b", "c"}, nullptr},
        {"an empty list", LeaderboardType::Top, "[]", std::vector<std::string>{}, nullptr},
        {"empty text", LeaderboardType::Top, "", std::nullopt, nullptr},
        {"null", LeaderboardType::Top, std::nullopt, std::nullopt, nullptr},
        {"one record for the top", LeaderboardType::Top, R"({"score":5})", std::nullopt, nullptr},
        {"malformed", LeaderboardType::Top, "[{", std::nullopt, "not JSON"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since the checks at the end of the loop look at the whole log.
        log().Clear();
        Simulator::ScriptAnswer(Simulator::Answer::Scores, c.answer);
        int calls = 0;
        Engine::SocialArray<Engine::IScore> got;
        social->LoadScores("board", c.type, Engine::TimeScope::AllTime, 10,
                           System::Action<Engine::SocialArray<Engine::IScore>>([&](auto scores) {
                               EXPECT_TRUE(System::MainThread::IsCurrent()) << "read on the main thread";
                               ++calls;
                               got = std::move(scores);
                           }));
        Settle();
        // Each answer, even a malformed one, must reach the callback exactly once, or a caller
        // would wait forever or act twice.
        EXPECT_EQ(calls, 1) << c.name;
        // Stops on a mismatch before the optionals are dereferenced.
        ASSERT_EQ(got.has_value(), c.players.has_value()) << c.name;
        if (got) {
            std::vector<std::string> players;
            for (const auto& score : *got) {
                players.push_back(score->userID());
                // The rows carry no board id, so it has to be filled in from the request.
                EXPECT_EQ(score->leaderboardID(), "board") << c.name;
            }
            EXPECT_EQ(players, *c.players) << c.name;
        }
        if (c.error)
            EXPECT_TRUE(log().ContainsError(c.error)) << c.name;
        else
            EXPECT_EQ(log().Count(Engine::LogType::Error), 0u) << c.name;
    }
    const auto lines = NativeCallLines("QxSocialGPXLoadScores");
    ASSERT_FALSE(lines.empty());
    // Row kinds travel as numbers. The first case asks for the player's own score, type 0, and the
    // third, at index 2, for the top, type 2.
    EXPECT_EQ(lines[0]["type"], 0);
    EXPECT_EQ(lines[0]["rows"], 10);
    EXPECT_EQ(lines[2]["type"], 2);
}

TEST_F(LeaderboardTest, AScoreTakesItsFieldsFromTheRecordAndReportsThroughThePlatform) {
    NativeScore record;
    record.score = 1500;
    record.timestampMillis = 86'400'000;
    record.displayScore = "1,500";
    record.playerId = "p1";
    // 2^32 + 3 does not fit in 32 bits; dropping the upper half leaves 3.
    record.rank = (std::int64_t{1} << 32) + 3;
    ScoreGpx score("board", record, social);
    EXPECT_EQ(score.value(), 1500);
    EXPECT_EQ(score.date(), System::DateTime(1970, 1, 2, 0, 0, 0, System::DateTimeKind::Utc));
    EXPECT_EQ(score.formattedValue(), "1,500");
    EXPECT_EQ(score.userID(), "p1");
    EXPECT_EQ(score.rank(), 3) << "cut to 32 bits";

    std::vector<bool> answers;
    score.leaderboardID(kBoard);
    // Replaces the 1500 taken from the record, so the 2000 submitted below shows that the report
    // sends the current value.
    score.value(2000);
    score.ReportScore(System::Action<bool>([&](bool v) { answers.push_back(v); }));
    // Reported second but answered first: with no platform the false comes inside the call, while
    // the first report waits for Settle.
    ScoreGpx("board", record, nullptr).ReportScore(System::Action<bool>([&](bool v) { answers.push_back(v); }));
    EXPECT_EQ(answers, std::vector<bool>{false}) << "no platform: false at once";
    Settle();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    const auto submitted = NativeCallLines("QxSocialGPXSubmitScore");
    // Only one submission, so the score without a platform never reached the native side.
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0]["score"], 2000);
    EXPECT_EQ(submitted[0]["leaderboardId"], kBoard);
    // The submission is found at the end of the simulator's list for this board.
    EXPECT_EQ(Simulator::Scores(kBoard).back().score, 2000);
}

// A top board loads its rows, then the player's own score, which ends the load.
TEST_F(LeaderboardTest, ATopBoardLoadsItsRowsAndThenThePlayersOwnScore) {
    const struct {
        const char* name;
        std::optional<std::int64_t> mine;  // the player's score on the board, if any
        // The outcome of the whole load follows the second request: without a score of the
        // player's own it is false, even though the rows arrived.
        bool answer;
    } cases[] = {{"the player has a score", 1500, true}, {"the player has none", std::nullopt, false}};
    for (const auto& c : cases) {
        Simulator::SetScores(kBoard, {{"p-0102", 1800, 0}, {"p-0103", 1250, 0}, {"p-0104", 900, 0}});
        // Places the player's 1500 between 1800 and 1250, which makes the rank 2. One rival is
        // left out so that both cases load three rows.
        if (c.mine) Simulator::SetScores(kBoard, {{"p-0102", 1800, 0}, {"p-0001", *c.mine, 0}, {"p-0103", 1250, 0}});
        auto board = Board(LeaderboardType::Top);
        std::vector<bool> answers;
        board->LoadScores(System::Action<bool>([&](bool v) { answers.push_back(v); }));
        // Loading is set inside the call, before any answer, and the platform reports the same
        // state for the board.
        EXPECT_TRUE(board->loading()) << c.name;
        EXPECT_TRUE(social->GetLoading(board)) << c.name;
        Settle();
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.name;
        // The flag must drop after a failed load too, or the board would seem busy for good.
        EXPECT_FALSE(board->loading()) << c.name;
        ASSERT_TRUE(board->scores().has_value()) << c.name << ": the rows stay loaded";
        EXPECT_EQ(board->scores()->size(), 3u) << c.name;
        EXPECT_EQ((*board->scores())[0]->value(), 1800) << c.name;
        if (c.mine) {
            ASSERT_TRUE(board->localUserScore()) << c.name;
            EXPECT_EQ(board->localUserScore()->value(), *c.mine) << c.name;
            EXPECT_EQ(board->localUserScore()->rank(), 2) << c.name;
        } else {
            EXPECT_EQ(board->localUserScore(), nullptr) << c.name;
        }
    }
    const auto lines = NativeCallLines("QxSocialGPXLoadScores");
    // Two cases with two requests each: the rows first, then the player's own score.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["type"], 2);
    // No row count was set on this board, so -1 is sent.
    EXPECT_EQ(lines[0]["rows"], -1) << "the native side chooses";
    EXPECT_EQ(lines[1]["type"], 0) << "then the player's own";
}

TEST_F(LeaderboardTest, APlayersBoardLoadsOnceAndAnEmptyAnswerFails) {
    Simulator::SetScores(kBoard, {{"p-0001", 700, 0}});
    auto board = Board(LeaderboardType::CurrentPlayer);
    std::vector<bool> answers;
    board->LoadScores(System::Action<bool>([&](bool v) { answers.push_back(v); }));
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // This kind already asks for the player's own score, so the follow-up request of a top board
    // is not made.
    EXPECT_EQ(NativeCalls("QxSocialGPXLoadScores"), 1) << "no second load";
    // Stays null although the player has 700, because only the follow-up request fills it.
    EXPECT_EQ(board->localUserScore(), nullptr);

    // Rows are required when a board loads: an empty list makes the load fail, although the same
    // answer passed straight to a callback counts as a list.
    Simulator::ScriptAnswer(Simulator::Answer::Scores, "[]");
    auto top = Board(LeaderboardType::Top);
    social->LoadScores(top, System::Action<bool>([&](bool v) { answers.push_back(v); }));
    Settle();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(top->scores().has_value());
    EXPECT_FALSE(top->loading());
    // One request from the player's board and one from this one; after the empty answer no second
    // request follows.
    EXPECT_EQ(NativeCalls("QxSocialGPXLoadScores"), 2);
}

TEST_F(LeaderboardTest, BoardsTakeTheConfigurationAndSendItsTimeSpan) {
    // The scopes map to 0, 1 and 2, and a value outside the enumeration, here 9, falls back to the
    // all-time span instead of being sent as it is.
    const struct {
        Engine::TimeScope scope;
        int span;
    } cases[] = {{Engine::TimeScope::Today, 0}, {Engine::TimeScope::Week, 1}, {Engine::TimeScope::AllTime, 2},
                 {static_cast<Engine::TimeScope>(9), 2}};
    for (const auto& c : cases) {
        // The configuration serves two purposes: a board created afterwards takes its kind and
        // scope, and a load given only a board id takes its kind, span and row count.
        social->LeaderboardConfiguration({LeaderboardType::Centered, c.scope, 5});
        auto board = std::dynamic_pointer_cast<LeaderboardGpx>(social->CreateLeaderboard());
        ASSERT_TRUE(board);
        EXPECT_EQ(board->LeaderboardType(), LeaderboardType::Centered);
        EXPECT_EQ(board->timeScope(), c.scope);
        // The callback does nothing but has to be there, since a load without one sends no
        // request.
        social->LoadScores(kBoard, System::Action<Engine::SocialArray<Engine::IScore>>([](auto) {}));
        // Read without a Settle, because the call is logged when it is made, not when it is
        // answered.
        const auto line = NativeCallLines("QxSocialGPXLoadScores").back();
        EXPECT_EQ(line["span"], c.span);
        EXPECT_EQ(line["type"], 1);
        EXPECT_EQ(line["rows"], 5);
    }
    // Lets the answers of the four loads above arrive before the next part.
    Settle();

    // A board made with only a platform shows the defaults: title, range limit, scope and row
    // kind.
    const LeaderboardGpx plain(social);
    EXPECT_EQ(plain.title(), "Default");
    EXPECT_EQ(plain.maxRange(), 25u);
    EXPECT_EQ(plain.timeScope(), Engine::TimeScope::AllTime);
    EXPECT_EQ(plain.LeaderboardType(), LeaderboardType::CurrentPlayer);
    EXPECT_FALSE(plain.scores().has_value());
    EXPECT_THROW(plain.userScope(), System::NotImplementedException);
    EXPECT_THROW(plain.range(), System::NotImplementedException);
    auto alone = std::make_shared<LeaderboardGpx>(nullptr);
    EXPECT_THROW(alone->SetUserFilter({"a"}), System::NotImplementedException);
    std::vector<bool> answers;
    alone->LoadScores(System::Action<bool>([&](bool v) { answers.push_back(v); }));
    alone->LoadLocalUserScore(System::Action<bool>([&](bool v) { answers.push_back(v); }));
    // Both loads answer inside the call, so no Settle is needed.
    EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "no platform: false at once";
    // The count before the load without a callback; it must stay the same.
    const int loads = NativeCalls("QxSocialGPXLoadScores");
    social->LoadScores(kBoard, System::Action<Engine::SocialArray<Engine::IScore>>());
    EXPECT_EQ(NativeCalls("QxSocialGPXLoadScores"), loads) << "without a callback nothing is asked";
}

}  // namespace
