/*
 * Exercises the shell's environment object, mainly the analytics it sends about levels and
 * start-up steps. A level record is built at the start of a level, stored in the preferences,
 * completed and cleared at its finish, and closed as "game_closed" if another start or another run
 * finds it pending. The tests drive this through a scripted levels graph and read the events back
 * from a facade that records them. The rest covers the single-instance rule, the global
 * parameters, the inventory's sounds and the joining of configuration paths.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/shell/DataIntPrefs.h"
#include "game/shell/Env.h"
#include "game/shell/GameTimer.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/Inventory.h"
#include "game/shell/InventoryHost.h"
#include "runtime/Exceptions.h"
#include "tests/game/shell/StarterFixture.h"
#include "tests/support/RecordingSoundHelper.h"
#include "tests/support/ScriptedLevelsGraph.h"

namespace {

using Modules::General::Abstraction::ObjectMap;
using Strings = std::vector<std::string>;

// Returns the keys in the map's own order, so comparisons with it check the position of each
// parameter as well as its presence.
Strings Keys(const ObjectMap& data) {
    Strings keys;
    for (const auto& [key, value] : data.items()) keys.push_back(key);
    return keys;
}

class EnvTest : public Testing::StarterFixture {
protected:
    void SetUp() override {
        StarterFixture::SetUp();
        // The graph is installed before a test makes an environment, because Create can already
        // need it: closing a stored level reads the loop index.
        graph = std::make_shared<Testing::ScriptedLevelsGraph>();
        Code::LevelsGraph::Install(graph);
        facade = MakeFacade();
    }
    void TearDown() override {
        // The installed graph is static state, so it is removed here to keep it from reaching the
        // next test.
        Code::LevelsGraph::Install(nullptr);
        StarterFixture::TearDown();
    }
    // Create refuses while an environment exists, so a test that calls this again has to call
    // Clear first.
    Code::Env& CreateEnv() {
        Code::Env::Create(config);
        return *Code::Env::Instance();
    }
    // The facade's events of one name, in order.
    std::vector<ObjectMap> Sent(const std::string& name) const {
        std::vector<ObjectMap> found;
        for (const auto& event : facade->SentEvents())
            if (event.name == name) found.push_back(event.data);
        return found;
    }
    Tarv::Analytics* facade = nullptr;
    std::shared_ptr<Testing::ScriptedLevelsGraph> graph;
};

TEST_F(EnvTest, TechnicalStepsAreNamedWithTwoDigitsAndFirstOnlyAboveTheHighestSent) {
    // A step is a first start only if it is above the stored number, which then rises to it. Step
    // 10 over a stored 4 is first and stores 10; step 4 over 4 is not, as equal doesn't count;
    // step 3 over 12 is not and leaves 12 in place. The number is padded to two digits, so 3 gives
    // "03_" and 10 stays "10_".
    const struct {
        int stored, step;
        const char* id;
        const char* stepName;
        bool firstStart;
        int storedAfter;
    } cases[] = {
        {0, 1, "starter_awake_begin", "01_starter_awake_begin", true, 1},
        {0, 3, "env_created", "03_env_created", true, 3},
        {2, 9, "nine", "09_nine", true, 9},
        {4, 10, "ten", "10_ten", true, 10},
        {4, 12, "twelve", "12_twelve", true, 12},
        {4, 4, "starter_initialized", "04_starter_initialized", false, 4},
        {12, 3, "env_created", "03_env_created", false, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stepName);
        // Overwrites what the row before left, so the rows don't depend on their order.
        Code::Env::dataTechnicalStep.SetValue(c.stored);
        const std::size_t before = facade->SentEvents().size();
        // No environment has been made in this test: the technical events work without one, as
        // they must for steps sent before it exists.
        Code::Env::SendTechnical(c.step, c.id);
        ASSERT_EQ(facade->SentEvents().size(), before + 1);
        const ObjectMap& data = facade->SentEvents().back().data;
        EXPECT_EQ(facade->SentEvents().back().name, "technical");
        EXPECT_EQ(Keys(data), (Strings{"step_name", "first_start", "level_count", "soft_balance", "playtime"}));
        EXPECT_EQ(data["step_name"], c.stepName);
        EXPECT_EQ(data["first_start"], c.firstStart);
        EXPECT_EQ(Code::Env::dataTechnicalStep.Value(), c.storedAfter);
    }
}

TEST_F(EnvTest, ALevelRecordIsKeptFromItsStartToItsFinishAndThenCleared) {
    Code::Env& env = CreateEnv();
    // The indices count from zero and the events from one: settings index 4 is reported as
    // "5_level", loop index 1 as loop 2, and level index 2 below as level number 3.
    graph->settingsIndex = 4;
    graph->loopIndex = 1;
    env.Inventory->SetCurrentLevelIndex(2);
    // Names become ids in lower case with underscores, so "Gold Valve" is sent as "gold_valve". No
    // confiture is set, which is sent as "none".
    env.Inventory->SetValveName("Gold Valve");
    env.Inventory->AvailableCreams().push_back("Pink Swirl");

    env.SendStart();
    ASSERT_EQ(Sent("level_start").size(), 1u);
    // A copy is needed, as Sent returns a temporary list that is gone after this statement.
    const ObjectMap start = Sent("level_start")[0];
    EXPECT_EQ(Keys(start), (Strings{"level_number", "level_name", "level_type", "creme_id", "valve_id", "confiture_id",
                                    "level_loop", "level_count", "soft_balance", "playtime"}));
    EXPECT_EQ(start["level_number"], 3);
    EXPECT_EQ(start["level_name"], "5_level");
    EXPECT_EQ(start["level_type"], "normal");
    EXPECT_EQ(start["creme_id"], "pink_swirl") << "the last cream received";
    EXPECT_EQ(start["valve_id"], "gold_valve");
    EXPECT_EQ(start["confiture_id"], "none");
    EXPECT_EQ(start["level_loop"], 2);
    EXPECT_EQ(start["level_count"], 1) << "counted before the facade reads it";
    // The event has ten keys: the seven of the record and the three global ones added on sending.
    // Keeping those out of the record lets the finish send their values as they are by then.
    EXPECT_EQ(Keys(env.savedAnalytics).size(), 7u) << "the record holds no global parameter";
    // The record is also in the preferences, which is what lets a later run close this level if
    // the game ends before its finish.
    EXPECT_NE(Engine::Prefs::GetString("analytics"), "");

    StepFrames(150);  // 2.5 s of game time
    // Changed between start and finish to show that the finish reads the loop index anew: it sends
    // 3 where the start sent 2, and the key keeps its seventh place.
    graph->loopIndex = 2;
    Code::Env::continues = 2;
    // The arguments after the result are stars, mistakes, progress and reward, in that order; the
    // different numbers would reveal a swap in the checks below.
    env.SendFinish("win", 3, 1, 100, 40);
    ASSERT_EQ(Sent("level_finish").size(), 1u);
    const ObjectMap finish = Sent("level_finish")[0];
    EXPECT_EQ(Keys(finish), (Strings{"level_number", "level_name", "level_type", "creme_id", "valve_id", "confiture_id",
                                     "level_loop", "result", "time", "soft_reward", "progress", "stars", "mistakes",
                                     "continue", "level_count", "soft_balance", "playtime"}));
    EXPECT_EQ(finish["level_loop"], 3) << "replaced in its place";
    EXPECT_EQ(finish["result"], "win");
    // 150 frames are 2.5 s, and only the whole seconds are sent.
    EXPECT_EQ(finish["time"], 2);
    EXPECT_EQ(finish["soft_reward"], 40);
    EXPECT_EQ(finish["progress"], 100);
    EXPECT_EQ(finish["stars"], 3);
    EXPECT_EQ(finish["mistakes"], 1);
    EXPECT_EQ(finish["continue"], 2);
    EXPECT_EQ(Engine::Prefs::GetString("analytics"), "");
    // The counter is static and outlives the level, so the finish resets it after sending;
    // otherwise the next level would start with 2 continues.
    EXPECT_EQ(Code::Env::continues, 0);

    // A second finish has no record left to send again.
    env.SendFinish("leave", 0, 0, 10, 0);
    // With the record gone there are no level keys to send. The loop index now comes after the
    // finish's own keys, as there is no earlier entry whose place it could take.
    EXPECT_EQ(Keys(Sent("level_finish")[1]),
              (Strings{"result", "time", "soft_reward", "progress", "stars", "mistakes", "continue", "level_loop",
                       "level_count", "soft_balance", "playtime"}));
}

TEST_F(EnvTest, AStartWhileALevelIsPendingFinishesThatLevelAsClosedFirst) {
    Code::Env& env = CreateEnv();
    env.SendStart();
    env.SendStart();
    Strings names;
    for (const auto& event : facade->SentEvents()) names.push_back(event.name);
    // The close has to be sent before the second start writes its record, or the first level would
    // be lost.
    EXPECT_EQ(names, (Strings{"level_start", "level_finish", "level_start"}));
    EXPECT_EQ(Sent("level_finish")[0]["result"], "game_closed");
    // Only starts are counted: the forced finish between them leaves the count alone, so two
    // starts give 2.
    EXPECT_EQ(Sent("level_start")[1]["level_count"], 2);
}

TEST_F(EnvTest, ALevelLeftByAnEarlierRunIsReportedClosedWhenTheEnvironmentIsMade) {
    // Written straight to the preferences to stand for a run that ended in the middle of level 7.
    // Create picks it up by itself; the test sends nothing.
    Engine::Prefs::SetString("analytics", R"({"level_number": 7, "level_name": "7_level", "level_loop": 1})");
    StepFrames(90);  // 1.5 s
    CreateEnv();
    ASSERT_EQ(Sent("level_finish").size(), 1u);
    const ObjectMap finish = Sent("level_finish")[0];
    EXPECT_EQ(finish["level_number"], 7);
    EXPECT_EQ(finish["result"], "game_closed");
    EXPECT_EQ(finish["stars"], 0);
    EXPECT_EQ(finish["progress"], 0);
    EXPECT_EQ(finish["soft_reward"], 0);
    EXPECT_EQ(finish["continue"], 0);
    // 1.5 s give 1, so the fraction is cut and not rounded.
    EXPECT_EQ(finish["time"], 1) << "the seconds since this launch";
    EXPECT_EQ(Engine::Prefs::GetString("analytics"), "");
}

TEST_F(EnvTest, AnUnreadableStoredRecordIsKeptAsideAndTheFinishCarriesOnlyItsOwnKeys) {
    // The array is never closed, so parsing fails. The text moves to a second key for inspection
    // and the main key is emptied, so the next run doesn't meet the same failure.
    Engine::Prefs::SetString("analytics", "[1, 2");
    CreateEnv();
    EXPECT_TRUE(log().ContainsError("the stored level record 'analytics' cannot be read"));
    EXPECT_EQ(Engine::Prefs::GetString("analytics.corrupt"), "[1, 2");
    EXPECT_EQ(Engine::Prefs::GetString("analytics"), "");
    ASSERT_EQ(Sent("level_finish").size(), 1u);
    // A finish is still sent, but with no level keys before its own, so "result" comes first.
    EXPECT_EQ(Keys(Sent("level_finish")[0]).front(), "result");
}

TEST_F(EnvTest, ASecondEnvironmentIsRefusedAndAFailingInitLeavesNone) {
    Code::Env& first = CreateEnv();
    // Caught by hand because the message is checked too; FAIL leaves the test if nothing was
    // thrown.
    try {
        Code::Env::Create(config);
        FAIL() << "a second environment was made";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Trying to create duplicated Env");
    }
    EXPECT_EQ(Code::Env::Instance(), &first);

    // Without this Create would stop at the duplicate check and never reach the failing
    // initialisation.
    Code::Env::Clear();
    struct ThrowingGraph : Testing::ScriptedLevelsGraph {
        int CurrentLoopIndex() const override { throw std::runtime_error("no level configuration"); }
    };
    Code::LevelsGraph::Install(std::make_shared<ThrowingGraph>());
    // The stored record is what brings Create to the throwing graph: it has a level to close, and
    // the finish takes its loop from the graph.
    Engine::Prefs::SetString("analytics", R"({"level_number": 1})");
    EXPECT_THROW(Code::Env::Create(config), std::runtime_error);
    // The failure must undo both static registrations. If the half-made environment stayed, the
    // Create at the end would be refused as a duplicate.
    EXPECT_EQ(Code::Env::Instance(), nullptr);
    EXPECT_EQ(Code::InventoryHost::Current(), nullptr);

    Code::LevelsGraph::Install(std::make_shared<Testing::ScriptedLevelsGraph>());
    EXPECT_NO_THROW(Code::Env::Create(config)) << "a later Create starts afresh";
}

TEST_F(EnvTest, GlobalParametersAreZeroWithoutAnEnvironmentOrTimerAndLiveOtherwise) {
    EXPECT_EQ(Code::Env::GetGlobalParameters(), (ObjectMap{{"level_count", 0}, {"soft_balance", 0}, {"playtime", 0}}));

    Code::Env& env = CreateEnv();
    // Each parameter has its own source: the balance is the inventory's bucks, the level count is
    // the stored number, and the playtime needs a timer component, which reads 1 here with no
    // frame stepped.
    env.Inventory->SetBucks(75);
    Code::Env::dataLevelCount.SetValue(4);
    Engine::GameObject::Create("GameTimer")->AddComponent<Code::GameTimer>();
    EXPECT_EQ(Code::Env::GetGlobalParameters(), (ObjectMap{{"level_count", 4}, {"soft_balance", 75}, {"playtime", 1}}));
}

TEST_F(EnvTest, TheInventoryPlaysItsSoundsThroughTheEnvironmentOnlyOnceItHasAFacade) {
    Code::Env& env = CreateEnv();
    // Runs before a sound helper is set, to show that the coins don't depend on one.
    env.Inventory->AddBucks(5, nullptr, {}, "reward", "chest");
    EXPECT_EQ(env.Inventory->Bucks(), 5) << "no facade, no sound, the coins still arrive";

    auto sound = std::make_shared<Testing::RecordingSoundHelper>();
    // Assigned after the inventory was made, so the sound must be looked up when it is played. One
    // request in the list below also shows that the earlier, silent reward isn't played later.
    env.Sound = sound;
    env.Inventory->AddBucks(5, nullptr, {}, "reward", "chest");
    EXPECT_EQ(sound->requests, (Strings{"sound Coins"}));
    ASSERT_NE(Code::InventoryHost::Current(), nullptr);
    EXPECT_EQ(Code::InventoryHost::Current()->Content(), env.Content.get());
    EXPECT_EQ(Code::InventoryHost::Current()->Rules(), env.Rules.get());
    EXPECT_NE(env.Inventory->Delivery, nullptr) << "the prize picker comes with the inventory";
}

TEST_F(EnvTest, ConfigurationPathsAreJoinedAsTheyAre) {
    Code::GlobalConfig paths;
    // A room path is prefix, room prefix, name and postfix in a row: "Configs/" + "Rooms/" +
    // "PreloadRoom" + "Config". The UI path takes the same outer parts around its own, and the
    // content library path is returned without them.
    paths.configsResourcePathPrefix = "Configs/";
    paths.roomResourcePathPrefix = "Rooms/";
    paths.configsResourcePathPostfix = "Config";
    paths.uiConfigPath = "UI/UI";
    paths.baseContentLibraryPath = "Content/ContentLibrary";
    EXPECT_EQ(paths.GetRoomConfigResourcePath("PreloadRoom"), "Configs/Rooms/PreloadRoomConfig");
    EXPECT_EQ(paths.GetUIConfigResourcePath(), "Configs/UI/UIConfig");
    EXPECT_EQ(paths.GetContentLibraryPath(), "Content/ContentLibrary");
    // Empty parts simply drop out, so any slash has to be part of the configured strings.
    paths.configsResourcePathPrefix = "";
    paths.configsResourcePathPostfix = "";
    EXPECT_EQ(paths.GetRoomConfigResourcePath("MetagameRoom"), "Rooms/MetagameRoom") << "no separator is added";
}

}  // namespace
