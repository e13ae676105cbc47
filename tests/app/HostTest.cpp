/*
 * Runs App::Host from boot to shutdown against a throwaway data folder and checks what a run
 * leaves behind: exit code, printed text, frame count, clock and random seed. Some tests call Run;
 * others call Boot, RunFrames and Shutdown in that order to look at the state in between. Player,
 * application, clock and seed source are process-wide, so the fixture resets engine state after
 * each test, and two tests check that the host gives the clock and the seed source back. Boot
 * resets the engine, so hooks added before it have to outlive that reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "runtime/Clock.h"
#include "runtime/RandomSeed.h"

namespace {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        // The test's own name is part of the path, so two tests do not share a folder even when
        // they run in separate processes at once.
        dataDir = std::filesystem::temp_directory_path() /
                  ("creamline-host-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The path can repeat from one run to the next, so leftovers of a run that died before
        // TearDown go first. remove_all does nothing when the path is absent.
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        // TearDown also runs when a failed ASSERT has left the test body early, so engine state,
        // files and the stderr echo are put back for the next test either way.
        Engine::Player::Reset();
        Engine::Application::Reset();
        std::filesystem::remove_all(dataDir);
        Engine::Debug::SetEchoToStderr(true);
    }
    // Fields not set here keep their defaults; with no seed given, the host draws one.
    App::Options Make(int frames, bool realtime = false) {
        App::Options options;
        options.dataDir = dataDir.string();
        options.frames = frames;
        options.realtime = realtime;
        return options;
    }
    std::filesystem::path dataDir;
    // The host prints into these instead of the console. As fixture members they outlive the host,
    // which is a local of the test body.
    std::ostringstream out, err;
};

TEST_F(HostTest, StepsTheMainSceneForTheAskedFramesAndShutsDownCleanly) {
    App::Host host(Make(5), out, err);
    ASSERT_TRUE(host.Boot());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    host.RunFrames();
    EXPECT_EQ(host.framesRun(), 5);
    EXPECT_EQ(Engine::Time::frameCount(), 5);
    // A headless frame advances time by 1/60 s, so five frames give about 0.0833 s.
    EXPECT_NEAR(Engine::Time::time(), 5.0 / 60.0, 1e-6);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Main");

    // Made after the frames and still referenced across Shutdown. The Ref has to turn false, which
    // shows that shutdown destroys the scene's objects and that a Ref does not keep its object
    // alive.
    Engine::Ref<Engine::GameObject> left = Engine::GameObject::Create("Left");
    host.Shutdown();
    EXPECT_FALSE(left);
}

TEST_F(HostTest, TheMainScenesInstantiatorMakesTheStaticsAndTheRunNamesThem) {
    // Templates come back after the engine reset the boot does; one without a static adds no name.
    int id = Engine::Player::AddResetCallback([] {
        Engine::Templates::Register("SystemInstantiator/Plain", [](Engine::GameObject&) {});
    });
    App::Host host(Make(4), out, err);
    EXPECT_EQ(host.Run(), 0);
    // The callback sits in the process-wide player rather than in the host, so it is removed by
    // its id once the run is over.
    Engine::Player::RemoveResetCallback(id);
    const std::string text = out.str();
    const std::string prefix = "creamline: statics made by the main scene: ";
    const std::size_t at = text.find(prefix);
    ASSERT_NE(at, std::string::npos) << text;
    // Takes the rest of the line after the 43-character prefix. With the prefix found at 100 and
    // the newline at 200, that is 200 - 100 - 43 = 57 characters from position 143.
    std::string statics = text.substr(at + prefix.size(), text.find('\n', at) - at - prefix.size());
#ifdef CREAMLINE_CHEATS
    // The build with the cheat console makes the console too.
    const std::string console = "904 CheatController, ";
    const std::size_t consoleAt = statics.find(console);
    ASSERT_NE(consoleAt, std::string::npos) << statics;
    // With the console's entry cut out, both builds are compared with the same list.
    statics.erase(consoleAt, console.size());
#endif
    // The order is part of the check, and it follows neither the numbers nor the names. The
    // template named Plain must not show up.
    EXPECT_EQ(statics,
              "601 Analytics, 603 AnalyticsAppEvents, 61 Files, 10 Localization, 607 AnalyticsPlatform, 604 AnalyticsSocial");
    const std::string next = "creamline: ran 4 frames";
    // Compares from the character after the newline, so the frame report has to be the very next
    // line.
    EXPECT_EQ(text.compare(text.find('\n', at) + 1, next.size(), next), 0) << text;
}

TEST_F(HostTest, RunAnswersZeroAndReportsDone) {
    App::Host host(Make(2, true), out, err);
    EXPECT_EQ(host.Run(), 0);
    EXPECT_EQ(host.framesRun(), 2);
    EXPECT_NE(out.str().find("creamline: done"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

TEST_F(HostTest, AnUnusableDataFolderFailsTheRun) {
    // The data folder is asked for below a regular file, so it cannot be created whatever rights
    // the user has.
    std::filesystem::create_directories(dataDir);
    std::filesystem::path file = dataDir / "file";
    { std::ofstream(file) << "x"; }
    App::Options options = Make(1);
    options.dataDir = (file / "sub").string();
    App::Host host(options, out, err);
    EXPECT_EQ(host.Run(), 1);
    EXPECT_NE(err.str().find("cannot create data folder"), std::string::npos);
}

TEST_F(HostTest, HeadlessTheClockMovesOnlyWithTheFramesAndIsGivenBackAfterwards) {
    // Kept to check at the end that the very same clock object is current again, not merely one
    // showing an equal time.
    std::shared_ptr<System::IClock> before = System::Clock::Current();
    {
        App::Host host(Make(90), out, err);
        ASSERT_TRUE(host.Boot());
        const System::DateTime start = System::Clock::UtcNow();
        EXPECT_EQ(start.ToString("yyyy-MM-dd HH:mm:ss"), "2024-01-01 00:00:00");
        host.RunFrames();
        // 90 frames at 1/60 s make 1.5 s. Wall clock, monotonic clock and engine time have to
        // agree on it, however long the frames really took.
        EXPECT_NEAR((System::Clock::UtcNow() - start).TotalSeconds(), 1.5, 1e-4);
        EXPECT_NEAR(System::Clock::Monotonic().TotalSeconds(), 1.5, 1e-4);
        EXPECT_NEAR(Engine::Time::realtimeSinceStartup(), 1.5, 1e-4);
        host.Shutdown();
    }
    EXPECT_EQ(System::Clock::Current(), before);
}

TEST_F(HostTest, WithoutASeedOneIsDrawnPrintedAndLeftInForce) {
    std::uint64_t seeds[2];
    for (std::uint64_t& seed : seeds) {
        // A stream for each run, so the second search cannot match the seed line of the first.
        std::ostringstream runOut;
        App::Host host(Make(1), runOut, err);
        ASSERT_TRUE(host.Boot());
        seed = host.seed();
        EXPECT_EQ(System::RandomSeed::Current(), seed);
        EXPECT_NE(runOut.str().find("creamline: seed " + std::to_string(seed) + " (drawn; --seed " +
                                    std::to_string(seed) + " repeats this run)\n"),
                  std::string::npos)
            << runOut.str();
        host.Shutdown();
    }
    // A seed fixed in the code would come out the same twice.
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_FALSE(System::RandomSeed::Current()) << "the source is given back unset";
}

TEST_F(HostTest, AQuitRequestEndsTheRunWithItsCode) {
    int id = Engine::Player::AddPhaseCallback(Engine::FramePhase::Update, [] {
        // The quit comes during frame 4 of the 10 asked for. That frame is still finished and
        // counted, frame 5 does not start, and Run returns the 3 after printing its usual closing
        // lines.
        if (Engine::Time::frameCount() == 4) Engine::Application::Quit(3);
    });
    App::Host host(Make(10), out, err);
    EXPECT_EQ(host.Run(), 3);
    Engine::Player::RemovePhaseCallback(id);
    EXPECT_EQ(host.framesRun(), 4);
    EXPECT_NE(out.str().find("creamline: ran 4 frames"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("creamline: done"), std::string::npos);
}

}  // namespace
