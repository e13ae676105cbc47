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
    std::string Run(int frames, const std::string& script = {}) {
        App::Options options;
        options.dataDir = (temp / "data").string();
        options.frames = frames;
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

// A fresh player starts at the tutorial; the stand-in plays it up to the "complete" tag.
TEST_F(HostPlayTest, TheStandInPlaysTheStoredLevelUpToComplete) {
    const std::string out = Run(2400);
    ExpectInOrder(out, {
                           "creamline: room: entered GameplayRoom, templates built: GameplayScreen(Clone), GameplayScene(Clone)\n",
                           "creamline: play: frame ",
                           ": level 1 (TutorialLevel) built in the gameplay room; the player is the host's stand-in\n",
                           ": the first press started level 1: ",
                           ": tag prefinish\n",
                           ": tag finish\n",
                           ": tag complete\n",
                           "creamline: play: level 1 (TutorialLevel): ",
                           " chunks judged (mean filling ",
                           "0 obstacle hits, tags reached: prefinish, finish, complete, ",
                           " rings emitted, peak ",
                           " alive; perfects ",
                           " scheme ",
                           "creamline: play: the finishing of the level comes later\n",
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
