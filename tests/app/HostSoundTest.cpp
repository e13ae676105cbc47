/*
 * Runs the host for a short time over a private copy of the assets and checks what it prints about
 * the sound catalogue: complete as authored, then with one key's link removed. SetUp makes the
 * copy and points the resources at it, a test may edit the copy, and only then does Run start the
 * host and return its output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "framework/core/locator/InitializationQueueConfiguration.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

// What the host prints of the sound module over a copy of the authored assets.
class HostSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        // The configuration is cached beyond a single run, so it is dropped before and after each
        // test; otherwise a run could use one read from another test's assets.
        Modules::General::InitializationQueue::InitializationQueueConfiguration::ResetCache();
        std::filesystem::copy(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets", assets,
                              std::filesystem::copy_options::recursive);
        Engine::Resources::SetRoot(assets);
    }
    void TearDown() override {
        Modules::General::InitializationQueue::InitializationQueueConfiguration::ResetCache();
        Engine::Player::Reset();
        Engine::Prefs::Install(nullptr);
        Engine::Resources::Reset();
        Engine::Application::Reset();
        Engine::Debug::SetEchoToStderr(true);
    }
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value; after a
    // failed run the output is still returned.
    std::string Run() {
        App::Options options;
        options.dataDir = (temp / "data").string();
        options.frames = 60;
        options.seed = 5;
        std::ostringstream out, err;
        App::Host host(options, out, err);
        EXPECT_EQ(host.Run(), 0) << err.str();
        return out.str();
    }
    // The search goes on from the start of the last match, not its end, so other lines may come
    // between, but listing the same line twice would not prove that it was printed twice.
    static void ExpectInOrder(const std::string& text, std::initializer_list<const char*> lines) {
        std::size_t at = 0;
        for (const char* line : lines) {
            const std::size_t found = text.find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
            at = found;
        }
    }

    EngineTests::TempFolder temp;
    // Built from `temp`, so it has to be declared after it.
    std::filesystem::path assets = temp / "assets";
};

// The three categories add up to the total: 25 + 17 + 2 = 44 keys.
TEST_F(HostSoundTest, TheAuthoredCatalogueHoldsEveryGameKeyAndNothingPlaysBeforeTheRooms) {
    ExpectInOrder(Run(), {
                             "creamline: start-up: sound facade made\n",
                             "creamline: start-up: sound catalogue UI: 25 keys: Applause, BarUpgrade,",
                             "creamline: start-up: sound catalogue InGame: 17 keys: Block,",
                             "creamline: start-up: sound catalogue Music: 2 keys: music01, musicIngame\n",
                             "creamline: start-up: sound catalogue holds all 44 keys of AudioKeys\n",
                             "creamline: start-up: sound toggles: module music on, sounds on, music muted off, "
                             "sounds muted off, music paused off, sounds paused off; game sound on, music on\n",
                             "creamline: ran 4 frames",
                             "creamline: sound playbacks started: none\n",
                             "creamline: done\n",
                         });
}

TEST_F(HostSoundTest, AKeyMissingFromItsCategoryIsNamed) {
    // Drop the link of "Win" from the UI container.
    const std::filesystem::path container = assets / "Resources/Sound/Containers/UI.json";
    nlohmann::json links = nlohmann::json::parse(std::ifstream(container));
    std::ifstream guidsFile(assets / "StreamingAssets/guids");
    const nlohmann::json guids = nlohmann::json::parse(guidsFile);
    // A reference, so the erase below changes `links` itself, which is then written back.
    auto& list = links["soundConfigsAssetsLink"];
    for (auto it = list.begin(); it != list.end(); ++it) {
        // The list holds guids, and the guids file gives the path for each. An unknown guid yields
        // an empty path and is passed over; the slash keeps a longer name ending in "Win.json"
        // from matching.
        if (guids.value(it->get<std::string>(), std::string()).ends_with("/Win.json")) {
            // Erasing invalidates the iterator, so the loop must end here.
            list.erase(it);
            break;
        }
    }
    // The temporary stream closes at the end of this statement, so the file is complete before Run
    // reads it.
    std::ofstream(container) << links.dump();
    const std::string out = Run();
    EXPECT_NE(out.find("creamline: start-up: sound catalogue UI: 24 keys"), std::string::npos) << out;
    EXPECT_NE(out.find("creamline: start-up: sound catalogue lacks 1 of the 44 keys of AudioKeys: \"Win\" (UI)\n"),
              std::string::npos)
        << out;
}

}  // namespace
