/*
 * Checks that the developer panel keeps its listed containers in step with the game's environment
 * and current room. The fixture puts the configurations into the resource store in memory, and
 * each test creates the environment itself. AfterFrame is where the panel notices that an
 * environment has appeared or gone, while a room switch under a followed environment changes the
 * list at once. The tests therefore differ mainly in the order of Env::Create, AfterFrame and the
 * room switches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/DeveloperPanel.h"
#include "engine/core/Player.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/GameplayRoomConfig.h"
#include "game/gameplay/GameplayRoomContext.h"
#include "game/shell/ContentItemsLibrary.h"
#include "game/shell/DebugPanelHelper.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/RoomConfig.h"
#include "game/shell/RoomManager.h"
#include "game/shell/UIConfig.h"
#include "kits/common/Outbox.h"
#include "kits/debug_panel/DebugPanel.h"
#include "tests/support/EngineFixture.h"

namespace {

using Kits::DebugPanel::DebugPanel;
using Strings = std::vector<std::string>;

// The panel's containers by name.
Strings Listed() {
    Strings names;
    for (const auto& container : DebugPanel::Containers()) names.push_back(container->name);
    return names;
}

// The rooms' environment without the start-up: room configurations with panel options
// (metagame Common and Metagame, level Common and Gameplay), nothing read from the authored files.
class DeveloperPanelTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
        // The root is a folder that this fixture does not create, so the tests depend on the
        // assets added below and not on files.
        Engine::Resources::SetRoot(std::filesystem::temp_directory_path() / "creamline-panel-no-assets");
        Code::Env::Clear();
        config = std::make_shared<Code::GlobalConfig>();
        config->initialSceneName = "Main";
        config->initialRoomName = "MetagameRoom";
        config->configsResourcePathPrefix = "Configs/";
        config->uiConfigPath = "UI/UI";
        config->configsResourcePathPostfix = "Config";
        config->baseContentLibraryPath = "Content/Library";
        // The paths below are asked of config, so its path fields are filled in before this point.
        Engine::Resources::Add(Code::GlobalConfig::kResourcePath, config);
        Engine::Resources::Add(config->GetUIConfigResourcePath(), std::make_shared<Code::UIConfig>());
        Engine::Resources::Add(config->GetContentLibraryPath(), std::make_shared<Code::ContentItemsLibrary>());
        auto metagame = std::make_shared<Code::MetagameRoomConfig>();
        // 6 is 2 + 4 and the level's 10 is 2 + 8. The shared 2 goes with the Common container that
        // both rooms list; 4 adds Metagame and 8 adds Gameplay.
        metagame->debugPanelOptions = 6;
        Engine::Resources::Add(config->GetRoomConfigResourcePath("MetagameRoom"), metagame);
        auto level = std::make_shared<Code::GameplayRoomConfig>();
        level->debugPanelOptions = 10;
        Engine::Resources::Add(config->GetRoomConfigResourcePath("GameplayRoom"), level);
    }
    void TearDown() override {
        // The environment goes first, while the player and the resource store it was built over
        // are still in place.
        Code::Env::Clear();
        Engine::Player::Reset();
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }

    // Needs a live environment: Instance() is null after Env::Clear or a soft restart, so call
    // Env::Create before switching rooms.
    static Code::RoomManager& Rooms() { return *Code::Env::Instance()->Rooms; }
    // The tests read the containers right after this returns, without a frame in between, so the
    // switch and the listing must both finish inside the call.
    static void ToMetagame() {
        Rooms().SwitchToRoom("MetagameRoom", false,
                             std::make_shared<Code::MetagameRoomContext>(
                                 Code::MetagameRoomContext::GameplaySessionResult::None, nullptr),
                             System::Action<>([] {}));
    }
    static void ToLevel() {
        Rooms().SwitchToRoom("GameplayRoom", false, std::make_shared<Code::GameplayRoomContext>(),
                             System::Action<>([] {}));
    }

    // Kept by the fixture so that a test can change it before Env::Create, as the switched-off
    // case does.
    std::shared_ptr<Code::GlobalConfig> config;
    std::ostringstream out;
};

TEST_F(DeveloperPanelTest, EachRoomEnteredListsItsOwnOptionsInPlaceOfTheLastRooms) {
    App::DeveloperPanel panel(out, true);
    panel.AfterFrame();
    EXPECT_EQ(panel.Helper(), nullptr) << "made with the first environment";

    Code::Env::Create(config);
    panel.AfterFrame();
    ASSERT_NE(panel.Helper(), nullptr);
    EXPECT_TRUE(panel.Helper()->DebuggingEnabled());
    EXPECT_TRUE(DebugPanel::IsInitialized());
    // The panel is initialized with the environment, but containers come only with a room, and
    // none has been entered yet.
    EXPECT_TRUE(Listed().empty());

    ToMetagame();
    EXPECT_EQ(Listed(), (Strings{"Common", "Metagame"}));
    ToLevel();
    EXPECT_EQ(Listed(), (Strings{"Common", "Gameplay"}));
    EXPECT_NE(out.str().find("creamline: debug panel: GameplayRoom (options 10) lists Common (ReloadInitialScene, "
                             "Restart, Reserve10M), Gameplay (GoMetagame)\n"),
              std::string::npos)
        << out.str();

    // The kit writes each container it is given, with its operations.
    std::vector<std::string> added;
    // Listed() shows the present state, while the outbox keeps the history. Common appears twice
    // because the second room adds its own container after the first room's was taken off.
    for (const auto& line : Kits::Outbox::Lines(DebugPanel::kOutboxName))
        if (line.value("event", "") == "add") added.push_back(line.value("container", ""));
    EXPECT_EQ(added, (Strings{"Common", "Metagame", "Common", "Gameplay"}));
}

TEST_F(DeveloperPanelTest, ARoomEnteredBeforeThePanelLookedIsListed) {
    Code::Env::Create(config);
    // The room is entered before the panel exists, so the panel gets no notice of the switch and
    // has to pick up the current room on its first AfterFrame.
    ToMetagame();
    App::DeveloperPanel panel(out, true);
    panel.AfterFrame();
    EXPECT_EQ(Listed(), (Strings{"Common", "Metagame"}));
    panel.AfterFrame();
    EXPECT_EQ(Listed(), (Strings{"Common", "Metagame"})) << "listed once";
}

TEST_F(DeveloperPanelTest, ANewEnvironmentTakesTheOldRoomsOffAndIsFollowedWithTheSameHelper) {
    App::DeveloperPanel panel(out, true);
    Code::Env::Create(config);
    panel.AfterFrame();
    // Kept only to compare identity later: the helper must outlive the environment it was made
    // with.
    const Tarv::DebugPanelHelper* helper = panel.Helper();
    ToLevel();
    ASSERT_EQ(Listed(), (Strings{"Common", "Gameplay"}));

    // A soft restart: the environment goes, and a new one comes with the next start-up.
    Code::Env::Clear();
    panel.AfterFrame();
    EXPECT_TRUE(Listed().empty());
    // A second frame without an environment, as between two start-ups, must pass before the new
    // one is created.
    panel.AfterFrame();
    Code::Env::Create(config);
    panel.AfterFrame();
    EXPECT_EQ(panel.Helper(), helper) << "one helper a run";
    ToMetagame();
    EXPECT_EQ(Listed(), (Strings{"Common", "Metagame"}));
}

TEST_F(DeveloperPanelTest, ASoftRestartFromThePanelLeavesTheRunFollowingTheNextEnvironment) {
    App::DeveloperPanel panel(out, true);
    Code::Env::Create(config);
    panel.AfterFrame();
    ToMetagame();
    // The first round restarts from the environment the panel met first. The second restarts from
    // one it picked up after a restart, which shows that following works repeatedly.
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        // The operation clears the environment within the call, so the rooms cannot be used again
        // until Env::Create below.
        ASSERT_TRUE(DebugPanel::Invoke("Common", "Restart"));
        EXPECT_EQ(Code::Env::Instance(), nullptr);
        panel.AfterFrame();
        EXPECT_TRUE(Listed().empty());
        Code::Env::Create(config);
        panel.AfterFrame();
        ToMetagame();
        EXPECT_EQ(Listed(), (Strings{"Common", "Metagame"}));
    }
}

TEST_F(DeveloperPanelTest, ASwitchedOffPanelOrABuildWithoutTheConsoleListsNothing) {
    config->debugPanelEnabled = false;
    App::DeveloperPanel off(out, true);
    Code::Env::Create(config);
    off.AfterFrame();
    // Switching the panel off in the configuration still makes a helper, but one with debugging
    // disabled, so entering a room adds nothing.
    ASSERT_NE(off.Helper(), nullptr);
    EXPECT_FALSE(off.Helper()->DebuggingEnabled());
    ToMetagame();
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(DebugPanel::IsInitialized());

    std::ostringstream quiet;
    // With false as the second argument no helper is made even though an environment exists, and
    // nothing is written to the stream.
    App::DeveloperPanel none(quiet, false);
    none.AfterFrame();
    ToLevel();
    none.AfterFrame();
    EXPECT_EQ(none.Helper(), nullptr);
    EXPECT_TRUE(quiet.str().empty());
}

}  // namespace
