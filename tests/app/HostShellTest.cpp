/*
 * Runs the host for three frames without a script and checks the folder it makes and what it
 * prints about the balance values, once with the balance asset and once without. Each test sets
 * the resource root before it builds the host, and TearDown resets the engine's shared state
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/resources/Resources.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

class HostShellTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override {
        Engine::Player::Reset();
        Engine::Resources::Reset();
        Engine::Application::Reset();
        Engine::Debug::SetEchoToStderr(true);
    }
    App::Options Make(const std::filesystem::path& data) {
        App::Options options;
        options.dataDir = data.string();
        // The main scene is built at the end of the first frame and its statics start in the second.
        options.frames = 3;
        options.seed = 3;
        return options;
    }
    EngineTests::TempFolder temp;
    std::ostringstream out, err;
};

TEST_F(HostShellTest, ARunMakesTheSavesFolderAndNamesTheBalanceAsset) {
    Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    App::Host host(Make(temp / "data"), out, err);
    ASSERT_EQ(host.Run(), 0) << err.str();
    // Make only names the data folder, so the folders found here were made by the run.
    EXPECT_TRUE(std::filesystem::is_directory(temp / "data" / "Saves"));
    EXPECT_NE(out.str().find("creamline: balance data "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("BalanceData.json: 0 of 36 values at defaults\n"), std::string::npos) << out.str();
}

TEST_F(HostShellTest, WithoutTheBalanceAssetPlayGoesOnOnDefaults) {
    // The authored assets but the balance asset.
    const std::filesystem::path assets = temp / "assets";
    // A copy, because the next step deletes a file from it.
    std::filesystem::copy(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets / "Resources" / "BalanceData.json");
    Engine::Resources::SetRoot(assets);
    App::Host host(Make(temp / "data"), out, err);
    // A missing balance asset is no failure: Run returns 0 and all 36 values fall back to
    // defaults, against 0 of 36 in the test above.
    EXPECT_EQ(host.Run(), 0) << err.str();
    EXPECT_NE(out.str().find("not read: all 36 values at defaults"), std::string::npos) << out.str();
}

}  // namespace
