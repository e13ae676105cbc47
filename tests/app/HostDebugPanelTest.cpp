/*
 * Runs the whole host in process and checks, from its output and the debug panel's outbox, that
 * the run carries on through two soft restarts. Run writes the input script into a temporary
 * folder and returns the host's exit code; the test then counts lines in the collected text. Which
 * lines are expected depends on whether the build has CREAMLINE_CHEATS.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "framework/core/locator/InitializationQueueConfiguration.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

// A run over the authored assets whose script presses the debug panel's soft restart twice.
class HostDebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        // The reset here and the one in TearDown keep a cached queue configuration from passing
        // between this run and other tests in the same process.
        Modules::General::InitializationQueue::InitializationQueueConfiguration::ResetCache();
        Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    }
    void TearDown() override {
        Modules::General::InitializationQueue::InitializationQueueConfiguration::ResetCache();
        Engine::Player::Reset();
        // Preferences, like the player, resources and application state around them, are global to
        // the process and would otherwise carry over into the next test.
        Engine::Prefs::Install(nullptr);
        Engine::Resources::Reset();
        Engine::Application::Reset();
        Engine::Debug::SetEchoToStderr(true);
    }
    int Run() {
        // The presses at frames 60 and 150 split the 240 frames into three start-ups, which is
        // where the counts of 3 and 2 in the test come from.
        EngineTests::WriteText(root / "script.txt",
                               "60 panel Common Restart\n"
                               "150 panel Common Restart\n");
        App::Options options;
        options.dataDir = (root / "data").string();
        options.frames = 240;
        options.seed = 3;
        options.script = (root / "script.txt").string();
        App::Host host(options, out, err);
        return host.Run();
    }
    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        // The search resumes one character after each hit, so overlapping matches count: "aa" is
        // found twice in "aaa".
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    EngineTests::TempFolder root;
    std::ostringstream out, err;
};

TEST_F(HostDebugPanelTest, TheConsoleBuildListsTheRoomsOptionsAndSurvivesTwoSoftRestarts) {
    ASSERT_EQ(Run(), 0) << err.str() << out.str();
    const std::string text = out.str();
    const std::filesystem::path outbox = root / "data" / "outbox" / "debug_panel.jsonl";
#ifdef CREAMLINE_CHEATS
    // One line for three start-ups: the helper is made once and kept through the restarts.
    EXPECT_EQ(Count(text, "creamline: debug panel: made; each room entered lists its options\n"), 1u) << text;
    EXPECT_EQ(Count(text, "creamline: debug panel: PreloadRoom (options 3) lists Prefs (ClearPrefs, SavePrefs), "
                          "Common (ReloadInitialScene, Restart, Reserve10M)\n"),
              3u)
        << "once for each start-up\n"
        << text;
    // Only the two restarts are counted, so the end of the run must not write this line.
    EXPECT_EQ(Count(text, "creamline: debug panel: the environment went with its rooms"), 2u) << text;
    EXPECT_EQ(text.find("the debug panel lists no"), std::string::npos) << text;
    const std::string lines = EngineTests::ReadText(outbox);
    EXPECT_EQ(Count(lines, "\"event\":\"invoke\",\"container\":\"Common\",\"operation\":\"Restart\""), 2u) << lines;
    // Each start-up enters the preload room and then the level, and each lists the common group.
    EXPECT_EQ(Count(lines, "\"event\":\"add\",\"container\":\"Common\""), 6u) << lines;
    // Only the level lists Gameplay, so there is one for each start-up, against two for Common.
    EXPECT_EQ(Count(lines, "\"event\":\"add\",\"container\":\"Gameplay\""), 3u) << lines;
#else
    // Without the console the script's presses are still read, and each one is answered with this
    // line instead of a restart.
    EXPECT_EQ(Count(text, "  the debug panel lists no Common.Restart\n"), 2u) << text;
    EXPECT_EQ(text.find("creamline: debug panel:"), std::string::npos) << text;
    EXPECT_NE(text.find("creamline: cheat console: absent in this build"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(outbox));
#endif
}

}  // namespace
