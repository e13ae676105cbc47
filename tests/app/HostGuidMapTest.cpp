/*
 * Runs the host for two frames over the authored assets and checks that it prints the GUID map's
 * entry count and file path. The expected count comes from parsing the same file here, so a
 * changed asset needs no new number in the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

TEST(HostGuidMapTest, TheBootLinesTellHowManyGuidsWereReadFromWhichFile) {
    Engine::Debug::SetEchoToStderr(false);
    EngineTests::TempFolder data;
    const std::filesystem::path assets = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets";
    Engine::Application::SetDataPath(assets.string());
    const std::filesystem::path file = assets / "StreamingAssets" / "guids";
    const std::size_t entries = nlohmann::json::parse(EngineTests::ReadText(file)).size();

    App::Options options;
    options.dataDir = (data / "run").string();
    options.frames = 2;
    std::ostringstream out, err;
    {
        // The inner scope destroys the host before its output is checked and the engine's shared
        // state is reset.
        App::Host host(options, out, err);
        EXPECT_EQ(host.Run(), 0) << err.str();
    }
    EXPECT_NE(
        out.str().find(fmt::format("creamline: GUID map: {} entries from {}\n", entries, file.string())),
        std::string::npos)
        << out.str();
    EXPECT_TRUE(err.str().empty()) << err.str();

    Engine::Player::Reset();
    Engine::Application::Reset();
    Engine::Debug::SetEchoToStderr(true);
}

}  // namespace
