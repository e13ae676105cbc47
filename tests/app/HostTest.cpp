#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        dataDir = std::filesystem::temp_directory_path() /
                  ("creamline-host-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        Engine::Player::Reset();
        std::filesystem::remove_all(dataDir);
        Engine::Debug::SetEchoToStderr(true);
    }
    App::Options Make(int frames, bool realtime = false) {
        App::Options options;
        options.dataDir = dataDir.string();
        options.frames = frames;
        options.realtime = realtime;
        return options;
    }
    std::filesystem::path dataDir;
    std::ostringstream out, err;
};

TEST_F(HostTest, StepsTheMainSceneForTheAskedFramesAndShutsDownCleanly) {
    App::Host host(Make(5), out, err);
    ASSERT_TRUE(host.Boot());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    host.RunFrames();
    EXPECT_EQ(host.framesRun(), 5);
    EXPECT_EQ(Engine::Time::frameCount(), 5);
    EXPECT_NEAR(Engine::Time::time(), 5.0 / 60.0, 1e-6);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Main");

    Engine::Ref<Engine::GameObject> left = Engine::GameObject::Create("Left");
    host.Shutdown();
    EXPECT_FALSE(left);
}

TEST_F(HostTest, RunAnswersZeroAndReportsDone) {
    App::Host host(Make(2, true), out, err);
    EXPECT_EQ(host.Run(), 0);
    EXPECT_EQ(host.framesRun(), 2);
    EXPECT_NE(out.str().find("creamline: done"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

TEST_F(HostTest, AnUnusableDataFolderFailsTheRun) {
    std::filesystem::create_directories(dataDir);
    std::filesystem::path file = dataDir / "file";
    { std::ofstream(file) << "x"; }
    App::Options options = Make(1);
    options.dataDir = (file / "sub").string();
    App::Host host(options, out, err);
    EXPECT_EQ(host.Run(), 1);
    EXPECT_NE(err.str().find("cannot create data folder"), std::string::npos);
}

}  // namespace
