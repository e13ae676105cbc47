#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/metagame/OptionsPanel.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

const std::filesystem::path kScript = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets" / "input" / "shop.txt";

std::size_t LineCount(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

// The frame of the script's first line holding `text`.
int FrameOf(const std::string& text) {
    std::ifstream in(kScript);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos && line.rfind('#', 0) != 0) return std::stoi(line);
    return 0;
}

// Runs the shop script shipped with the host, as its header says.
class HostShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    }
    void TearDown() override {
        for (int id : callbacks) Engine::Player::RemovePhaseCallback(id);
        Engine::Player::Reset();
        Engine::Prefs::Install(nullptr);
        Engine::Resources::Reset();
        Engine::Application::Reset();
        Code::OptionsPanel::ResetVibroCache();
        Engine::Debug::SetEchoToStderr(true);
    }
    void Run() {
        App::Options options;
        options.dataDir = data.string();
        options.frames = 2400;
        options.seed = 7;
        options.script = kScript.string();
        App::Host host(options, out, err);
        ASSERT_EQ(host.Run(), 0) << err.str() << out.str();
    }

    EngineTests::TempFolder temp;
    std::filesystem::path data = temp / "data";
    std::ostringstream out, err;
    std::vector<int> callbacks;
};

// The videos pay for the purchase: the metagame line names the item bought, its type and price,
// and the same item reaches the app events as a "customize" for coins.
TEST_F(HostShopTest, TheScriptBuysARandomItemThatTheMetagameLineAndTheAppEventsName) {
    Run();
    EXPECT_TRUE(err.str().find(kScript.string() + ":") == std::string::npos) << err.str();
    const std::string printed = out.str();
    EXPECT_EQ(printed.find("not tapped"), std::string::npos) << printed;
    std::smatch bought;
    const std::regex line(
        "creamline: play: metagame after level 1: [^\n]*; shop: bought '([a-z0-9_]+)' \\((valve|creamskin|confiture|shape)\\) "
        "for 500\n");
    ASSERT_TRUE(std::regex_search(printed, bought, line)) << printed;
    const std::string events = EngineTests::ReadText(data / "outbox" / "app_events.jsonl");
    const std::string customize = "\"name\":\"customize\",\"parameters\":{\"item_id\":\"" + bought[1].str() +
                                  "\",\"category\":\"" + bought[2].str() + "\",\"reason\":\"soft_random\",\"value\":500";
    EXPECT_NE(events.find(customize), std::string::npos) << customize << "\n" << events;
    EXPECT_NE(printed.find("the player holds 0 stars, 100 coins"), std::string::npos) << printed;
}

// Vibration goes off at the script's line: the pulses stop there, though the taps after it
// (the options' close, the shop's close) pulse while vibration is on.
TEST_F(HostShopTest, NoPulseReachesTheHapticsOutboxAfterVibrationIsSwitchedOff) {
    const int off = FrameOf("tap Vibration");
    ASSERT_GT(off, 0);
    std::size_t pulsesAtOff = 0;
    callbacks.push_back(Engine::Player::AddPhaseCallback(Engine::FramePhase::Update, [&] {
        if (Engine::Time::frameCount() == off) pulsesAtOff = LineCount(data / "outbox" / "haptics.jsonl");
    }));
    Run();
    EXPECT_NE(out.str().find("tap on button Vibration"), std::string::npos);
    EXPECT_GT(pulsesAtOff, 0u) << "the taps before the line pulse";
    EXPECT_EQ(LineCount(data / "outbox" / "haptics.jsonl"), pulsesAtOff);
    EXPECT_NE(EngineTests::ReadText(data / "outbox" / "app_events.jsonl").find("\"action\":\"vibro_off\""),
              std::string::npos);
}

}  // namespace
