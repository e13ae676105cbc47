#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Host.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/HostFixture.h"

namespace {

// Runs the host over the authored assets and reads its billboard and ad lines.
class HostBillboardTest : public AppTests::HostFixture {
protected:
    HostBillboardTest() : HostFixture(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets") {}
    // Without a script the stand-in plays `levels` levels.
    int Run(int frames, const std::string& script, bool simulatedAds = false, int levels = 1) {
        App::Options options;
        options.dataDir = (temp / "data").string();
        options.frames = frames;
        options.levels = levels;
        options.seed = 7;
        options.simulatedAds = simulatedAds;
        if (!script.empty()) {
            EngineTests::WriteText(temp / "script.txt", script);
            options.script = (temp / "script.txt").string();
        }
        App::Host host(options, out, err);
        return host.Run();
    }

    EngineTests::TempFolder temp;
    std::ostringstream out, err;
};

// The start-up starts the billboard kit; the first level carries no billboards, so a tap finds
// none, and the run's line counts them.
TEST_F(HostBillboardTest, TheServiceStartsTheKitAndATapWithoutBillboardsIsReported) {
    ASSERT_EQ(Run(400, "350 billboard 2\n"), 0) << err.str() << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("tap on billboard 2\n  no billboard 2 is on screen\n"), std::string::npos) << text;
    EXPECT_NE(text.find("creamline: billboards: 0 shown, 0 loaded, 0 visible, 0 clicked\n"), std::string::npos) << text;
    const std::string outbox = EngineTests::ReadText(temp / "data" / "outbox" / "billboard.jsonl");
    EXPECT_NE(outbox.find(R"({"call":"Start"})"), std::string::npos) << outbox;
    EXPECT_NE(outbox.find(R"({"call":"SetPlaceholderFrames","value":false})"), std::string::npos) << outbox;
}

// A player stored at level 3 meets the conveyor's video billboards; the script taps the first
// once its ad has loaded.
TEST_F(HostBillboardTest, ALevelsBillboardsLoadAndAScriptedTapClicksOne) {
    const std::string inventory =
        R"({\"CurrentLevelIndex\":2,\"CurrentValve\":\"v0\",\"AvailableValves\":[\"v0\"],)"
        R"(\"AvailableShapes\":[\"waffle_3\",\"waffle_5\",\"waffle_9\",\"waffle_11\",\"cake_9\",\"cake_long\",)"
        R"(\"cake_short\",\"cake_7\",\"waffle_7\"],\"AvailableCreams\":[\"WhiteStar\"]})";
    EngineTests::WriteText(temp / "data" / "prefs.json",
                           R"({"float": {}, "int": {}, "string": {"inventory": ")" + inventory + R"("}})");
    ASSERT_EQ(Run(600, "200 down 540 1200\n230 up\n300 billboard 1\n"), 0) << err.str() << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("level 3 (CommonLevel) built"), std::string::npos) << text;
    EXPECT_NE(text.find("tap on billboard 1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("no billboard 1 is on screen"), std::string::npos) << text;
    EXPECT_NE(text.find("creamline: billboards: 4 shown, 4 loaded, 4 visible, 1 clicked\n"), std::string::npos) << text;
    const std::string outbox = EngineTests::ReadText(temp / "data" / "outbox" / "billboard.jsonl");
    EXPECT_NE(outbox.find(R"({"call":"Register","placement":"video-1","kind":"video","name":"gameplay_video"})"),
              std::string::npos)
        << outbox;
    EXPECT_NE(outbox.find(R"({"event":"OnAdClicked","placement":"video-1"})"), std::string::npos) << outbox;
}

TEST_F(HostBillboardTest, SimulatedAdsNeedABuildWithTheSimulator) {
#ifdef CREAMLINE_AD_SIMULATOR
    ASSERT_EQ(Run(60, "# no input\n", true), 0) << err.str();
    EXPECT_NE(out.str().find("creamline: ads from the development ad simulator"), std::string::npos) << out.str();
#else
    EXPECT_EQ(Run(60, "# no input\n", true), 1);
    EXPECT_NE(err.str().find("--simulated-ads needs a build with the ad simulator"), std::string::npos) << err.str();
#endif
}

#ifdef CREAMLINE_AD_SIMULATOR
// With simulated ads the stand-in's three levels meet a simulated interstitial and rewarded
// video; the player closes each once its time has run out, and each answers Success.
TEST_F(HostBillboardTest, SimulatedInterstitialsAndVideosAreClosedByThePlayerAndPay) {
    ASSERT_EQ(Run(3 * App::Options::kFramesPerLevel, "", true, 3), 0) << err.str();
    ExpectInOrder(out.str(), {
                                 "creamline: ads from the development ad simulator",
                                 ": Interstitial shown\n",
                                 "the player closes the simulated Interstitial\n",
                                 ": Interstitial hidden: Success\n",
                                 ": RewardedVideo shown\n",
                                 "the player closes the simulated RewardedVideo\n",
                                 ": RewardedVideo hidden: Success\n",
                                 ": the video closed\n",
                                 ": level 3 handed over to the metagame room: completed\n",
                             });
}
#endif

}  // namespace
