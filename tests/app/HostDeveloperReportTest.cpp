/*
 * Runs the host for 30 frames on a fresh data folder and looks for exact lines in the text it
 * prints. Run builds the host, hands it two string streams and returns the normal output, which
 * both tests search. The engine's state is process-wide, so SetUp and TearDown clear it around
 * each test; otherwise one test's stores and cached configuration could reach the next.
 */
#include <gtest/gtest.h>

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

// After the start-up the host prints the statistics manager's values and the cheat console.
class HostDeveloperReportTest : public ::testing::Test {
protected:
    using Configuration = Modules::General::InitializationQueue::InitializationQueueConfiguration;

    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        // Cleared here as well as in TearDown, so a configuration cached by an earlier test of
        // another fixture is not reused.
        Configuration::ResetCache();
    }
    void TearDown() override {
        Configuration::ResetCache();
        Engine::Player::Reset();
        Engine::Prefs::Install(nullptr);
        Engine::Resources::Reset();
        Engine::Application::Reset();
        Engine::Debug::SetEchoToStderr(true);
    }

    std::string Run() {
        App::Options options;
        options.dataDir = (temp / "data").string();
        options.frames = 30;
        options.seed = 5;
        std::ostringstream out, err;
        App::Host host(options, out, err);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; on
        // failure the host's error text is shown.
        EXPECT_EQ(host.Run(), 0) << err.str();
        return out.str();
    }

    EngineTests::TempFolder temp;
};

TEST_F(HostDeveloperReportTest, TheQueuedDataServicesStartAndTheStatisticsArePrinted) {
    const std::string out = Run();
    EXPECT_NE(out.find("start-up: queue service Modules.General.DataStateService (order -667): Success\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("start-up: queue service Modules.General.StatisticsManager (order -10): Success\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("creamline: statistics manager: level 1, keys 0, stars 0, soft currency 0; vibration on, "
                       "music on, sound on; country code \"\"\n"),
              std::string::npos)
        << out;
}

TEST_F(HostDeveloperReportTest, TheCheatConsoleIsThereOnlyInABuildWithIt) {
    // Exactly one branch below is compiled, so this test and the host must be built with the same
    // CREAMLINE_CHEATS setting.
    const std::string out = Run();
#ifdef CREAMLINE_CHEATS
    EXPECT_NE(out.find("creamline: cheat console: 2 cheats: EnableAds off, EnableUI off\n"), std::string::npos)
        << out;
#else
    EXPECT_NE(out.find("creamline: cheat console: absent in this build (no console object, 0 of 11 cheats "
                       "enabled)\n"),
              std::string::npos)
        << out;
#endif
}

}  // namespace
