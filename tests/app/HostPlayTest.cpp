#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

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

}  // namespace
