/*
 * Takes the host through the game's real start-up and checks the printed steps, the stored
 * first-start state, a scripted room switch, two ways the start-up can stop, and the closing
 * reports on statistics and cheats. Tests that need their own assets call CopyAssets first, change
 * the copy, and then build a host from Make's options. Success is read from `out` in order; a
 * stopped start-up must make Run return 1 and give its reason in `err`. A small service defined
 * here, registered under a name the configuration can refer to, supplies the failure.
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
#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/locator/InitializationQueueConfiguration.h"
#include "tests/engine/prefs/TempFolder.h"

namespace HostStartupTests {

// A queued service that reports Failed at once.
class FailingService : public Modules::General::InitializationQueue::IInitializableService {
public:
    // Reports through onError before it returns and never calls the completion callback, so the
    // queue gets its failure while it is still starting the service.
    void InitializeService(const std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>&, CompleteCallback,
                           ErrorCallback onError) override {
        onError(this, Modules::General::ServicesInitialization::InitializationStatus::Failed);
    }
};

}  // namespace HostStartupTests

CREAMLINE_DECLARE_TYPE(HostStartupTests::FailingService);
// The string is the name by which the configuration's "serviceClass" finds this type, and it is
// also the name printed in the messages; the three must agree.
CREAMLINE_TYPE(HostStartupTests::FailingService, "HostStartupTests.FailingService") {
    // The order of -500 puts it ahead of the Scheduler at -250, which the queue failure test
    // relies on.
    b.Implements<Modules::General::InitializationQueue::IInitializableService>().Constructor<>().Declare(
        Modules::General::InitializationQueue::InitQueueService(-500));
}

namespace {

// The host runs the game's real start-up over the authored assets into the initial room.
class HostStartupTest : public ::testing::Test {
protected:
    using Configuration = Modules::General::InitializationQueue::InitializationQueueConfiguration;

    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        // The configuration is cached beyond a run, so one read from other assets could otherwise
        // hide the file a test has just replaced.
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
    // Each call within a test names the same data folder, so a second host built from it finds
    // what the first one saved.
    App::Options Make() {
        App::Options options;
        options.dataDir = (temp / "data").string();
        options.frames = 600;  // the privacy step alone takes more than 2 s
        options.seed = 5;
        return options;
    }
    // The authored assets, copied so a test may change them.
    std::filesystem::path CopyAssets() {
        // Can be called only once per test: copying again onto the existing files would throw, as
        // no overwrite option is given.
        const std::filesystem::path assets = temp / "assets";
        std::filesystem::copy(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets", assets,
                              std::filesystem::copy_options::recursive);
        Engine::Resources::SetRoot(assets);
        return assets;
    }
    EngineTests::TempFolder temp;
};

// Two hosts run one after the other over the same data folder, with no TearDown in between, so
// what differs in the second run comes from what the first one kept.
TEST_F(HostStartupTest, TheFirstRunShowsEveryStepThenEntersTheInitialRoomAndTheSecondIsNoFirstStart) {
    CopyAssets();
    std::ostringstream out, err;
    {
        // The inner block destroys the first host before the second is built.
        App::Host host(Make(), out, err);
        ASSERT_EQ(host.Run(), 0) << err.str();
        EXPECT_EQ(host.framesRun(), 600) << "the host goes on into the rooms";
    }
    const std::string first = out.str();
    // A selection of the printed lines, in order; others may come between them. The queued
    // services appear by rising order number, from -20000 through -667, -300, -250, -100 and -10
    // to 4, and the step 04 line falls between the ones at -250 and -100.
    const char* inOrder[] = {
        "start-up: quality level 1 (graphics memory 1024 MB, system memory 4096 MB)\n",
        "start-up: step 01_starter_awake_begin, first_start true\n",
        "start-up: step 02_loader_screen_show, first_start true\n",
        "start-up: step 03_env_created, first_start true\n",
        "start-up: fresh inventory saved\n",
        "start-up: queue service Modules.General.AdvertisingIdentifierService (order -20000): Success\n",
        "start-up: queue service Modules.General.DataStateService (order -667): Success\n",
        "start-up: queue service Modules.General.SystemPopupService (order -300): Success\n",
        "start-up: queue service Modules.General.Scheduler (order -250): Success\n",
        "start-up: tech_data: ram 4096 MB",
        "start-up: step 04_starter_initialized, first_start true\n",
        "consent window \"Your data, your game\" shown; the player presses Accept\n",
        "start-up: queue service Tarv.UI.SWIRLWELL.WindowPrivacySwirlwell (order -100): Success\n",
        "start-up: queue service Modules.General.StatisticsManager (order -10): Success\n",
        "start-up: queue service Modules.Advertising.AdvertisingManagerSwirlwell (order 4): Success\n",
        "start-up: ads: advertising manager Modules.Advertising.AdvertisingManagerSwirlwell started in the queue",
        "start-up: sound facade made\n",
        "start-up: activity checker initialized\n",
        "creamline: room: entered PreloadRoom, templates built: none\n",
        "start-up: initial room asked: PreloadRoom\n",
        "start-up: loader hidden\n",
        "start-up: starter destroyed\n",
        "creamline: the start-up handed over to PreloadRoom\n",
        "creamline: language: English (device English), ",
        "creamline: room at the last frame: ",
        "creamline: ran 600 frames",
        "creamline: ads shown by module and answer: none\n",
    };
    // Each search starts where the last line was found, so a line that is printed too early counts
    // as missing.
    std::size_t at = 0;
    for (const char* line : inOrder) {
        const std::size_t found = first.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << first;
        at = found;
    }

    std::ostringstream again, againErr;
    {
        App::Host host(Make(), again, againErr);
        ASSERT_EQ(host.Run(), 0) << againErr.str();
    }
    const std::string second = again.str();
    EXPECT_NE(second.find("step 01_starter_awake_begin, first_start false\n"), std::string::npos) << second;
    EXPECT_NE(second.find("step 04_starter_initialized, first_start false\n"), std::string::npos) << second;
    // These checks ask for absence: the one-time steps of the first run must not be repeated once
    // its saves exist.
    EXPECT_EQ(second.find("tech_data"), std::string::npos) << "tech_data goes with the first launch only";
    EXPECT_EQ(second.find("fresh inventory saved"), std::string::npos);
    EXPECT_EQ(second.find("consent window"), std::string::npos) << "the answer is kept";
    EXPECT_NE(second.find("handed over to PreloadRoom"), std::string::npos) << second;
}

TEST_F(HostStartupTest, AScriptedSwitchWithReloadShowsTheReloadAndAnUnknownRoomIsRefused) {
    CopyAssets();
    // The 20 frames between the requests let the reload finish first: the list below wants
    // "entered MetagameRoom" before the second request is printed.
    EngineTests::WriteText(temp / "script.txt", "400 room MetagameRoom reload\n420 room NoSuchRoom reload\n");
    App::Options options = Make();
    options.script = (temp / "script.txt").string();
    std::ostringstream out, err;
    {
        App::Host host(options, out, err);
        ASSERT_EQ(host.Run(), 0) << err.str();
    }
    const std::string text = out.str();
    // Covers the reload stage by stage, then the refusal. An unknown room is turned down without
    // leaving the current one, so the last line still names MetagameRoom and the run counts as a
    // success.
    const char* inOrder[] = {
        "creamline: room: asked to switch to MetagameRoom with reload\n",
        "creamline: room: reload: main scene 'Main' loading\n",
        "creamline: room: reload: main scene loaded\n",
        "creamline: room: reload: the new scene's starter reported\n",
        "creamline: room: reload: unused assets released\n",
        "creamline: room: reload: garbage collected\n",
        "creamline: room: entered MetagameRoom, templates built: MetagameScreen(Clone)\n",
        "creamline: room: the room's own play comes later\n",
        "creamline: room: asked to switch to NoSuchRoom with reload\n",
        "creamline: room: refused: no such room; the room stays MetagameRoom\n",
        "creamline: room at the last frame: MetagameRoom\n",
    };
    std::size_t at = 0;
    for (const char* line : inOrder) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
        at = found;
    }
}

TEST_F(HostStartupTest, AServiceThatStopsTheQueueFailsTheRunNamingIt) {
    const std::filesystem::path assets = CopyAssets();
    // Replaces the queue's configuration in the copy. The Scheduler is listed first, yet the
    // failing service runs before it, because the queue goes by order number (-500 before -250)
    // and not by position in the file.
    EngineTests::WriteText(
        assets / "Resources" / "InitializationQueueConfiguration.json",
        R"({"serviceBindings": [{"serviceClass": "Modules.General.Scheduler", "servicePrefab": "Systems/Scheduler"},
                                                    {"serviceClass": "HostStartupTests.FailingService"}]})");
    std::ostringstream out, err;
    App::Host host(Make(), out, err);
    EXPECT_EQ(host.Run(), 1);
    EXPECT_NE(
        out.str().find("start-up: queue service HostStartupTests.FailingService (order -500): Failed\n"),
        std::string::npos)
        << out.str();
    // Without this check the test would also pass if the queue merely noted the failure and
    // carried on with the Scheduler.
    EXPECT_EQ(out.str().find("queue service Modules.General.Scheduler"), std::string::npos)
        << "the queue stopped before the later service";
    // The queue's own line goes to `out`, while the reason for stopping, with the service's name
    // and status, goes to `err`.
    EXPECT_NE(
        err.str().find(
            "creamline: the start-up stopped: service HostStartupTests.FailingService reported Failed\n"),
        std::string::npos)
        << err.str();
    EXPECT_EQ(out.str().find("handed over"), std::string::npos) << out.str();
}

TEST_F(HostStartupTest, WithoutTheGlobalConfigurationTheRunFailsAndSaysWhy) {
    const std::filesystem::path assets = CopyAssets();
    // Deleted from the copy only, so the authored assets stay whole for the other tests.
    std::filesystem::remove(assets / "Resources" / "GlobalConfig.json");
    std::ostringstream out, err;
    App::Host host(Make(), out, err);
    EXPECT_EQ(host.Run(), 1);
    EXPECT_NE(err.str().find("creamline: the start-up stopped: no global configuration\n"), std::string::npos)
        << err.str();
    // Returning 1 is not enough: the start-up must also not have reached a room before it stopped.
    EXPECT_EQ(out.str().find("handed over"), std::string::npos) << out.str();
}

TEST_F(HostStartupTest, TheStatisticsManagersValuesArePrintedAfterTheStartUp) {
    std::ostringstream output, err;
    {
        App::Host host(Make(), output, err);
        ASSERT_EQ(host.Run(), 0) << err.str();
    }
    const std::string out = output.str();
    // The data folder is new, so these are a new player's values: level 1, nothing collected, and
    // vibration, music and sound all on.
    EXPECT_NE(out.find("creamline: statistics manager: level 1, keys 0, stars 0, soft currency 0; vibration on, "
                       "music on, sound on; country code \"\"\n"),
              std::string::npos)
        << out;
}

// Which expectation is compiled depends on CREAMLINE_CHEATS, so this test has to be built with the
// same setting as the host it runs. In both kinds of build the run succeeds and a line about the
// console is printed.
TEST_F(HostStartupTest, TheCheatConsoleIsThereOnlyInABuildWithIt) {
    std::ostringstream output, err;
    {
        App::Host host(Make(), output, err);
        ASSERT_EQ(host.Run(), 0) << err.str();
    }
    const std::string out = output.str();
#ifdef CREAMLINE_CHEATS
    // With the console built in, both listed cheats start switched off.
    EXPECT_NE(out.find("creamline: cheat console: 2 cheats: EnableAds off, EnableUI off\n"), std::string::npos)
        << out;
#else
    // Without it the line still gives a count, 0 of 11 enabled, so the absence is stated and not
    // just left out.
    EXPECT_NE(out.find("creamline: cheat console: absent in this build (no console object, 0 of 11 cheats "
                       "enabled)\n"),
              std::string::npos)
        << out;
#endif
}

}  // namespace
