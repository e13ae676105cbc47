#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

// Runs the host over the authored assets and reads the play's lines.
class HostPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    }
    void TearDown() override {
        Engine::Player::Reset();
        Engine::Prefs::Install(nullptr);
        Engine::Resources::Reset();
        Engine::Application::Reset();
        Engine::Debug::SetEchoToStderr(true);
    }
    std::string Run(int frames, const std::string& script = {}, int levels = 1) {
        App::Options options;
        options.dataDir = (temp / "data").string();
        options.frames = frames;
        options.levels = levels;
        options.seed = 7;
        if (!script.empty()) {
            EngineTests::WriteText(temp / "script.txt", script);
            options.script = (temp / "script.txt").string();
        }
        std::ostringstream out, err;
        App::Host host(options, out, err);
        EXPECT_EQ(host.Run(), 0) << err.str() << out.str();
        return out.str();
    }
    static void ExpectInOrder(const std::string& out, const std::vector<std::string>& lines) {
        std::size_t at = 0;
        for (const std::string& line : lines) {
            const std::size_t found = out.find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << out;
            at = found;
        }
    }

    EngineTests::TempFolder temp;
};

// A fresh player starts at the tutorial; the stand-in plays it through the jar and the complete
// box to the metagame room, and the run ends there.
TEST_F(HostPlayTest, TheStandInPlaysTheStoredLevelThroughItsResultBox) {
    const std::string out = Run(2400);
    ExpectInOrder(out, {
                           "creamline: room: entered GameplayRoom, templates built: GameplayScreen(Clone), GameplayScene(Clone)\n",
                           "creamline: play: frame ",
                           ": level 1 (TutorialLevel) built in the gameplay room; the player is the host's stand-in\n",
                           ": the first press started level 1: ",
                           ": tag prefinish\n",
                           ": tag finish\n",
                           ": tag complete\n",
                           ": \"tap to finalize\" shows: the player taps the jar\n",
                           ": the level is complete: the result boxes follow\n",
                           ": the complete box shows: stars ",
                           ": the player taps the complete box's no-thanks (1)\n",
                           "creamline: room: entered MetagameRoom",
                           ": level 1 handed over to the metagame room: completed\n",
                           "creamline: play: level 1 (TutorialLevel): ",
                           " chunks judged (mean filling ",
                           "0 obstacle hits, tags reached: prefinish, finish, complete, ",
                           " rings emitted, peak ",
                           " alive; perfects ",
                           " scheme ",
                           "; complete: stars ",
                           "creamline: play: levels played 1 of 1: won 1, lost 0; the player holds ",
                           "creamline: room at the last frame: MetagameRoom",
                       });
    EXPECT_EQ(out.find("still in play"), std::string::npos) << out;
    // Every judged chunk is graded once: perfect, failed or empty.
    std::smatch line;
    ASSERT_TRUE(std::regex_search(out, line,
                                  std::regex(R"((\d+) chunks judged .*; perfects (\d+) fails (\d+) empties (\d+) combo (\d+) )"
                                             R"(max x(\d+) stars (\d+) fever (\d+) piggy \+(\d+) scheme (\S+))")))
        << out;
    EXPECT_EQ(std::stoi(line[1]), std::stoi(line[2]) + std::stoi(line[3]) + std::stoi(line[4])) << line[0];
    EXPECT_GT(std::stoi(line[5]), 0) << "the stand-in's cream scores " << line[0];
    EXPECT_GE(std::stoi(line[6]), 1);
    EXPECT_LE(std::stoi(line[7]), 3);
    EXPECT_EQ(std::stoi(line[9]), 2 * std::stoi(line[8])) << "the piggy bank takes twice the fever prize";
    EXPECT_NE(line[10], "-") << "a colour scheme was taken";
    EXPECT_EQ(out.find("creamline: ran 2400 frames"), std::string::npos) << "the run ends after the level";
}

// Each level hands over to the metagame room, whose start button begins the next; the second
// level's free chest comes before its complete box.
TEST_F(HostPlayTest, LevelsArePlayedOneAfterAnotherThroughTheMetagameRoom) {
    const std::string out = Run(2 * App::Options::kFramesPerLevel, {}, 2);
    ExpectInOrder(out, {
                           ": level 1 (TutorialLevel) built in the gameplay room",
                           ": level 1 handed over to the metagame room: completed\n",
                           ": the player presses the metagame screen's start for level 2 (stored index 1)\n",
                           ": level 2 (CommonLevel) built in the gameplay room",
                           ": the single chest shows\n",
                           ": the player taps the single chest's free open\n",
                           ": the complete box shows: stars ",
                           ": level 2 handed over to the metagame room: completed\n",
                           "; single chest: opened free, won '",
                           "'; complete: stars ",
                           "creamline: play: levels played 2 of 2: won 2, lost 0; ",
                           "creamline: paid impressions reported to attribution: ",
                           "creamline: attribution milestones sent: none\n",
                       });
}

// From the third level on the metagame screen opens its own boxes first (the shop on the item the
// second level gave, the rate-us prompt after the second win); the stand-in closes them, then
// presses start.
TEST_F(HostPlayTest, TheMetagameScreensBoxesAreClosedBeforeTheNextStart) {
    const std::string out = Run(3 * App::Options::kFramesPerLevel, {}, 3);
    ExpectInOrder(out, {
                           ": level 2 handed over to the metagame room: completed\n",
                           ": the shop shows\n",
                           ": the player taps the shop's close\n",
                           ": the rate-us prompt shows\n",
                           ": the player taps the rate-us prompt's close\n",
                           "creamline: play: metagame after level 2: ",
                           "; rate-us: shown, closed",
                           ": the player presses the metagame screen's start for level 3 (stored index 2)\n",
                           ": level 3 handed over to the metagame room: completed\n",
                           "creamline: play: levels played 3 of 3: won 3, lost 0; ",
                       });
}

// The third level's three keys open the nine chests: the stand-in opens chests while keys last,
// takes the three-keys video once and waits for it to close, opens on, then takes the reveal and
// no-thanks. Each box's payout is on its level line, and the coins the chests paid there are the
// coins the outbox reports for them.
TEST_F(HostPlayTest, ThePrizeBoxesVideosAreTakenAndTheirPayoutsReachTheLineAndTheOutbox) {
    const std::string out = Run(3 * App::Options::kFramesPerLevel, {}, 3);
    ExpectInOrder(out, {
                           ": the single chest shows\n",
                           ": the player taps the single chest's free open\n",
                           ": the player taps the single chest's get\n",
                           "; single chest: opened free, won '",
                           "; complete: stars 2, coins 35, next shape 4/15\n",
                           ": the nine chests shows\n",
                           ": the player taps chest 3\n",
                           ": the player taps the nine chests' video (three keys)\n",
                           ": the video plays; the player waits for it to close\n",
                           ": the video closed\n",
                           ": the player taps chest 4\n",
                           ": the player taps the nine chests' get\n",
                           ": the player taps the nine chests' no-thanks\n",
                           ": level 3 handed over to the metagame room: completed\n",
                       });
    std::size_t videos = 0;
    for (std::size_t at = out.find("video (three keys)"); at != std::string::npos; at = out.find("video (three keys)", at + 1))
        ++videos;
    EXPECT_EQ(videos, 1u);
    std::smatch line;
    ASSERT_TRUE(std::regex_search(out, line, std::regex(R"(level 3 \(.*; complete: stars 2, coins 35, next shape 6/15; )"
                                                        R"(nine chests: best '(\w+)', coins (\d+)\n)")))
        << out;

    std::ifstream file(temp / "data" / "outbox" / "app_events.jsonl");
    ASSERT_TRUE(file) << "no app events in the outbox";
    std::vector<std::string> names;
    int chestCoins = 0;
    bool bestWon = false;
    for (std::string text; std::getline(file, text);) {
        const auto event = nlohmann::json::parse(text);
        const std::string name = event.value("name", std::string());
        const auto parameters = event.value("parameters", nlohmann::json::object());
        if (name == "soft_currency" && parameters.value("item_id", std::string()) == "open_lootbox")
            chestCoins += parameters.value("value", 0);
        if (name == "open_lootbox" && parameters.value("lootbox_id", std::string()) == "keys" &&
            parameters.value("reward", std::string()) == line[1].str())
            bestWon = true;
        if (name == "result_window" || name == "soft_currency" || name == "open_lootbox" || name == "open_window")
            names.push_back(name == "soft_currency" ? name + " " + parameters.value("item_id", std::string()) : name);
    }
    EXPECT_EQ(chestCoins, std::stoi(line[2])) << line[0];
    EXPECT_TRUE(bestWon) << "the video's keys open the best chest too";
    // A win pays its coins before it reports the window; the single chest reports its window
    // before its prize.
    const std::vector<std::string> firstLevels(names.begin(), names.begin() + std::min<std::size_t>(names.size(), 6));
    EXPECT_EQ(firstLevels, (std::vector<std::string>{"soft_currency level_complete", "result_window", "open_window",
                                                     "open_lootbox", "soft_currency level_complete", "result_window"}));
}

// With a script the script's touches play; one press starts the level, and a short run ends
// with the level still in play.
TEST_F(HostPlayTest, AScriptPlaysInsteadOfTheStandIn) {
    const std::string out = Run(400, "300 down 540 1200\n320 up\n");
    ExpectInOrder(out, {
                           ": level 1 (TutorialLevel) built in the gameplay room; the player is the script\n",
                           ": the first press started level 1: ",
                           "creamline: play: level 1 (TutorialLevel): ",
                           "creamline: play: the level was still in play at the last frame\n",
                       });
}

// A script that never lifts the finger drives the nozzle into every obstacle; at the fatal hit
// the box player takes the failed box's continue video, and once it pays the level goes on.
TEST_F(HostPlayTest, AtAFatalHitTheContinueVideoIsTakenAndTheLevelGoesOn) {
    const std::string inventory =
        R"({\"CurrentLevelIndex\":4,\"CurrentValve\":\"v0\",\"AvailableValves\":[\"v0\"],)"
        R"(\"AvailableShapes\":[\"waffle_3\",\"waffle_5\",\"waffle_9\",\"waffle_11\",\"cake_9\",\"cake_long\",)"
        R"(\"cake_short\",\"cake_7\",\"waffle_7\"],\"AvailableCreams\":[\"WhiteStar\"]})";
    EngineTests::WriteText(temp / "data" / "prefs.json",
                           R"({"float": {}, "int": {}, "string": {"inventory": ")" + inventory + R"("}})");
    const std::string out = Run(1500, "200 down 540 1200\n");
    ExpectInOrder(out, {
                           ": level 5 (CommonLevel) built in the gameplay room; the player is the script\n",
                           " was fatal: the fail box is up\n",
                           ": the failed box shows; the player takes its continue video\n",
                           ": the player taps the failed box's continue video\n",
                           ": the video plays; the player waits for it to close\n",
                           ": the continue video paid: the level goes on\n",
                           "creamline: play: the level was still in play at the last frame\n",
                       });
}

}  // namespace
