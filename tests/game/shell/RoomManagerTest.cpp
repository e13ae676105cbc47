/*
 * Drives the room manager through switches between rooms and checks four things after each: the
 * `rooms` journal, the error log, the current room and how often the completion ran. A switch
 * without a reload is over when the call returns, so those cases step frames only to let old
 * objects go; a reload ends frames later, once the new scene's starter has reported or the wait
 * has run out. A refused switch returns false and leaves the current room alone, while a throwing
 * room or a scene that will not load is logged and the switch still completes. Most reload cases
 * enter RoomA first, because the first switch ignores the reload flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/PreloadRoom.h"
#include "game/shell/RoomContext.h"
#include "game/shell/RoomManager.h"
#include "game/shell/SceneManager.h"
#include "game/shell/Starter.h"
#include "tests/game/shell/RoomFixture.h"

namespace {

using Strings = std::vector<std::string>;

class RoomManagerTest : public Testing::RoomFixture {
protected:
    // Returns whether the manager accepted the switch, not whether it has ended. `finished` is a
    // counter and not a flag, so a completion that runs twice shows as 2. After a reload the
    // callback fires in a later frame, so the int behind the pointer must outlive the frames
    // stepped.
    bool Switch(const std::string& room, bool reload, int* finished = nullptr,
                std::shared_ptr<Code::RoomContext> context = nullptr) {
        return env().Rooms->SwitchToRoom(room, reload, std::move(context), System::Action<>([finished] {
                                             if (finished != nullptr) ++*finished;
                                         }));
    }
    // Answers "none" before the first switch, so a comparison fails with a readable name and no
    // null room is dereferenced.
    std::string Current() {
        return env().Rooms->CurrentRoom() ? env().Rooms->CurrentRoom()->ClassName() : "none";
    }
    // Enough frames for a reload: the load, the new starter's end of frame, the settling.
    void SettleReload() { StepFrames(6); }
};

// Each row makes one switch to RoomB and looks at it twice: before any frame has passed, and again
// once the old objects or the old scene are gone.
TEST_F(RoomManagerTest, SwitchTable) {
    const struct {
        const char* name;
        bool fromRoom;
        bool reload;
        Strings journal;
        int thingsRightAfter;  // before any frame
        bool waitsForReload;
    } cases[] = {
        {"first switch enters at once", false, false, {"enter RoomB"}, 1, false},
        {"first switch ignores the reload", false, true, {"enter RoomB"}, 1, false},
        {"without reload the templates go one by one", true, false, {"leave RoomA", "enter RoomB"}, 1, false},
        {"with reload the room waits for the new scene", true, true, {"leave RoomA"}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first-switch rows need a manager with no current room, so no row may inherit the
        // RoomB that the row before ended in.
        Rebuild();
        if (c.fromRoom) {
            ASSERT_TRUE(Switch("RoomA", false));
            // Drops RoomA's own entry line, so that the journal starts with the switch under test.
            rooms.clear();
        }
        int finished = 0;
        auto context = std::make_shared<Code::RoomContext>();
        ASSERT_TRUE(Switch("RoomB", c.reload, &finished, context));
        StepFrames(0);
        // The reload also writes "step ..." lines into the same journal. They are filtered by
        // prefix here, since this table is about rooms being left and entered; the next test
        // checks the steps themselves.
        Strings seen;
        for (const auto& line : rooms)
            if (line.rfind("step ", 0) != 0) seen.push_back(line);
        EXPECT_EQ(seen, c.journal);
        EXPECT_EQ(finished, c.waitsForReload ? 0 : 1);
        EXPECT_EQ(env().Rooms->IsSwitching(), c.waitsForReload);
        EXPECT_EQ(env().SceneManager->IsReloading(), c.waitsForReload);
        if (!c.waitsForReload) {
            EXPECT_EQ(Current(), "RoomB");
            EXPECT_EQ(Room("RoomB")->entered, context);
            // The count waits one frame, so it does not depend on whether RoomA's thing goes at
            // once or at the frame's end.
            StepFrames(1);
            EXPECT_EQ(Things(), 1) << "RoomA's thing, when there was one, was destroyed";
            continue;
        }
        // RoomB is not entered yet, so the one thing counted here is RoomA's: with a reload,
        // leaving a room does not take its templates away. After the reload the count is 1 again,
        // but then it is RoomB's.
        EXPECT_EQ(Things(), c.thingsRightAfter) << "the old scene's things vanish with the scene";
        SettleReload();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Current(), "RoomB");
        EXPECT_FALSE(env().Rooms->IsSwitching());
        EXPECT_EQ(Things(), 1) << "only RoomB's, in the new scene";
    }
}

// Pins the full order of a reload: leave, load, the starter's report, asset release, garbage
// collection and only then the entry. Entering earlier would expose the new room's assets to the
// clean-up.
TEST_F(RoomManagerTest, TheReloadSettlesInOrderOnTheNewStarterThenDestroysIt) {
    ASSERT_TRUE(Switch("RoomA", false));
    rooms.clear();
    // Entries from before this switch would spoil both the exact log comparison and the size
    // recorded in the journal.
    Engine::Memory::ClearLog();
    int finished = 0;
    ASSERT_TRUE(Switch("RoomB", true, &finished));
    // Adding the listener after the call works only because a reload finishes in a later frame. It
    // notes how many memory entries exist when it fires: 4, the two for unloading assets and the
    // two for the collector, so the clean-up was over by then. Its line follows "enter RoomB", so
    // the event comes after the entry.
    env().Rooms->OnSwitchFinished().Add(System::Action<Code::Room&>([this](Code::Room& room) {
        rooms.push_back("memory " + std::to_string(Engine::Memory::Log().size()) + " at " + room.ClassName());
    }));
    SettleReload();
    EXPECT_EQ(rooms, (Strings{"leave RoomA", "step main scene 'Main' loading", "step main scene loaded",
                              "step the new scene's starter reported", "step unused assets released",
                              "step garbage collected", "enter RoomB", "memory 4 at RoomB"}));
    EXPECT_EQ(Engine::Memory::Log(), (Strings{"UnloadUnusedAssets", "UnloadUnusedAssets done", "GC.Collect",
                                              "GC.WaitForPendingFinalizers"}));
    EXPECT_EQ(Engine::Object::FindObjectOfType<Code::Starter>(), nullptr)
        << "the new starter destroyed itself";
    EXPECT_EQ(finished, 1);
}

TEST_F(RoomManagerTest, ASecondSwitchDuringAReloadIsRefusedAndTheFirstCompletes) {
    ASSERT_TRUE(Switch("RoomA", false));
    int first = 0, second = 0;
    ASSERT_TRUE(Switch("RoomB", true, &first));
    // One frame gets the reload under way but does not settle it, so the second request arrives in
    // the middle. Being refused, it must never run its completion, which is why `second` stays 0
    // even after the first has finished.
    StepFrames(1);
    EXPECT_FALSE(Switch("RoomA", false, &second));
    SettleReload();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Current(), "RoomB");
}

TEST_F(RoomManagerTest, ASwitchFromInsideAnEntryIsRefusedAndOneFromTheCompletionIsAccepted) {
    // Both flags start with the value the test does not want, so a callback that never ran would
    // fail the expectations too.
    bool insideAccepted = true;
    Room("RoomA")->duringEnter = [&] { insideAccepted = Switch("RoomB", false); };
    bool fromCompletion = false;
    // By the time the completion runs the manager no longer counts as switching, so the nested
    // switch is accepted. It needs no reload and ends inside the outer call: RoomA is entered, its
    // completion asks for RoomB, and RoomB is current when the outer call returns.
    ASSERT_TRUE(env().Rooms->SwitchToRoom(
        "RoomA", false, nullptr, System::Action<>([&] { fromCompletion = Switch("RoomB", false); })));
    EXPECT_FALSE(insideAccepted);
    EXPECT_TRUE(fromCompletion);
    EXPECT_EQ(Current(), "RoomB");
}

TEST_F(RoomManagerTest, AnUnknownRoomIsRefusedBeforeTheCurrentRoomIsLeft) {
    ASSERT_TRUE(Switch("RoomA", false));
    rooms.clear();
    int finished = 0;
    // The reload is requested on purpose: the name is checked before anything starts, so neither
    // the room nor the scene is touched.
    EXPECT_FALSE(Switch("NoSuchRoom", true, &finished));
    EXPECT_TRUE(rooms.empty()) << "RoomA was not left";
    EXPECT_EQ(Current(), "RoomA");
    EXPECT_FALSE(env().Rooms->IsSwitching());
    EXPECT_FALSE(env().SceneManager->IsReloading());
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(log().ContainsError("[RoomManager] 'NoSuchRoom' names no room; the switch is refused"));
    EXPECT_TRUE(Switch("RoomB", false)) << "nothing is left pending";
}

TEST_F(RoomManagerTest, AnEntryThatThrowsIsLoggedClearsThePendingMarkerAndCallsTheCompletion) {
    Room("RoomA")->duringEnter = [] { throw std::runtime_error("broken screen"); };
    int finished = 0;
    ASSERT_TRUE(Switch("RoomA", false, &finished));
    EXPECT_EQ(finished, 1);
    // A failed entry is not rolled back: RoomA stays current although its entry threw, and the
    // completion still runs so that a waiting caller is not left hanging.
    EXPECT_EQ(Current(), "RoomA");
    EXPECT_FALSE(env().Rooms->IsSwitching());
    EXPECT_TRUE(log().ContainsError("[RoomManager] entering RoomA failed: broken screen"));
    EXPECT_TRUE(Switch("RoomB", false)) << "the game can still switch";
}

TEST_F(RoomManagerTest, ALeaveThatThrowsIsLoggedAndTheSwitchStillEntersTheNewRoom) {
    ASSERT_TRUE(Switch("RoomA", false));
    Room("RoomA")->duringLeave = [] { throw std::runtime_error("stuck"); };
    int finished = 0;
    // A reload is requested, yet the switch is over when the call returns, with no frame stepped:
    // when leaving throws, RoomB is entered straight away.
    ASSERT_TRUE(Switch("RoomB", true, &finished));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Current(), "RoomB");
    EXPECT_FALSE(env().Rooms->IsSwitching());
    EXPECT_TRUE(log().ContainsError("[RoomManager] leaving RoomA failed: stuck; the switch goes on"));
}

TEST_F(RoomManagerTest, AReloadThatNeverReportsEntersTheRoomAfterTheWaitAndALateReportIsIgnored) {
    // Gives the main scene a builder that creates nothing, so the reload has no starter to report
    // back and only the time limit can end it.
    Engine::SceneManager::RegisterScene(kMainScene, [](Engine::Scene) {});
    ASSERT_TRUE(Switch("RoomA", false));
    int finished = 0;
    ASSERT_TRUE(Switch("RoomB", true, &finished));
    // Turns the limit into frames at 60 a second. The two steps below stop 5 frames short of it
    // and then 5 frames past it, which leaves room for rounding and for the frames the load itself
    // takes.
    const int frames = static_cast<int>(Code::SceneManager::kReportSeconds * 60.0f);
    StepFrames(frames - 5);
    EXPECT_EQ(finished, 0) << "still waiting";
    StepFrames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Current(), "RoomB");
    EXPECT_FALSE(env().Rooms->IsSwitching());
    EXPECT_TRUE(log().ContainsError(
        "[SceneManager] the reloaded main scene never reported back; the reload ends unsettled"));

    // A starter appearing after the limit must not complete the switch again, but it still removes
    // itself. `late` is only printed as an address, never dereferenced, because the object may be
    // gone by then.
    Code::Starter* late = MakeStarter();
    StepFrames(3);
    EXPECT_EQ(finished, 1) << "nothing runs twice";
    EXPECT_EQ(Engine::Object::FindObjectOfType<Code::Starter>(), nullptr) << late;
}

TEST_F(RoomManagerTest, AReloadThatCannotStartEntersTheRoomInTheSceneThatIsThere) {
    // Only a reload loads the scene by this name, so entering RoomA still works. The failure is
    // known within the call, so RoomB is entered without stepping a frame.
    config->initialSceneName = "NotAScene";
    ASSERT_TRUE(Switch("RoomA", false));
    int finished = 0;
    ASSERT_TRUE(Switch("RoomB", true, &finished));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Current(), "RoomB");
    EXPECT_FALSE(env().Rooms->IsSwitching());
    EXPECT_TRUE(
        log().ContainsError("[SceneManager] the main scene 'NotAScene' cannot be loaded; the reload ends in "
                            "the scene that is there"));
}

TEST_F(RoomManagerTest, AMissingConfigurationIsLoggedAndCountsAsEmpty) {
    // Has to happen before RoomA is first entered, because a room keeps the configuration it has
    // once obtained.
    Engine::Resources::Remove(config->GetRoomConfigResourcePath("RoomA"));
    ASSERT_TRUE(Switch("RoomA", false));
    EXPECT_EQ(Current(), "RoomA");
    EXPECT_EQ(Things(), 0);
    // The missing configuration is replaced by an empty object and not left null, so code reading
    // the templates needs no null check.
    ASSERT_NE(Room("RoomA")->Config(), nullptr);
    EXPECT_TRUE(Room("RoomA")->Config()->Templates().empty());
    EXPECT_TRUE(
        log().ContainsError("[Room] RoomA: no room configuration at 'Configs/Rooms/RoomAConfig'; the room "
                            "adds no scene and no template"));
}

TEST_F(RoomManagerTest, EnteringARoomAgainReusesItAndItsConfigurationAndBuildsItsTemplatesAgain) {
    ASSERT_TRUE(Switch("RoomA", false));
    const auto room = env().Rooms->CurrentRoom();
    const auto roomConfig = room->Config();
    ASSERT_TRUE(Switch("RoomB", false));
    StepFrames(1);
    ASSERT_TRUE(Switch("RoomA", false));
    StepFrames(1);
    // The same room and configuration objects come back, while the templates are built anew: one
    // thing is left after three switches, and the manager holds two rooms, not three.
    EXPECT_EQ(env().Rooms->CurrentRoom(), room);
    EXPECT_EQ(room->Config(), roomConfig);
    EXPECT_EQ(Things(), 1);
    ASSERT_TRUE(room->TemplateInstances());
    EXPECT_EQ(room->TemplateInstances()->size(), 1u);
    EXPECT_EQ(env().Rooms->LoadedRooms().size(), 2u);
}

TEST_F(RoomManagerTest, TheGameplayAndMetagameGettersAnswerOnlyTheirOwnRoom) {
    // Only PreloadRoom gets a configuration here. MetagameRoom has none, which produces the error
    // and the empty configuration checked further down.
    Engine::Resources::Add(config->GetRoomConfigResourcePath("PreloadRoom"),
                           std::make_shared<Code::RoomConfig>());
    ASSERT_TRUE(env().Rooms->SwitchToRoom<Code::PreloadRoom>(false, nullptr, System::Action<>()));
    EXPECT_EQ(env().Rooms->GameplayRoom(), nullptr);
    EXPECT_EQ(env().Rooms->MetagameRoom(), nullptr);
    Code::PreloadRoom* preload = nullptr;
    EXPECT_TRUE(env().Rooms->GetCurrentRoom(preload));
    EXPECT_EQ(env().Rooms->GetRoom<Code::MetagameRoom>(), nullptr);

    auto context = std::make_shared<Code::MetagameRoomContext>(
        Code::MetagameRoomContext::GameplaySessionResult::Failed, nullptr);
    ASSERT_TRUE(env().Rooms->SwitchToRoom<Code::MetagameRoom>(false, context, System::Action<>()));
    ASSERT_NE(env().Rooms->MetagameRoom(), nullptr);
    EXPECT_EQ(env().Rooms->MetagameRoom()->Context, context);
    EXPECT_EQ(env().Rooms->GameplayRoom(), nullptr);
    EXPECT_TRUE(log().ContainsError(
        "[Room] MetagameRoom: no room configuration at 'Configs/Rooms/MetagameRoomConfig'"));
    // The replacement has the room's own configuration type, so a cast to that type does not give
    // null.
    EXPECT_NE(std::dynamic_pointer_cast<Code::MetagameRoomConfig>(env().Rooms->MetagameRoom()->Config()),
              nullptr)
        << "the metagame room's empty configuration is of its own kind";

    ASSERT_TRUE(env().Rooms->SwitchToRoom<Code::GameplayRoom>(false, std::make_shared<Code::RoomContext>(),
                                                              System::Action<>()));
    ASSERT_NE(env().Rooms->GameplayRoom(), nullptr);
    // The switch is accepted with a plain RoomContext, but the room stores only its own kind, so
    // gameplay code must expect a null Context. MetagameRoom has been loaded by now, yet its
    // getter answers null because it is no longer current.
    EXPECT_EQ(env().Rooms->GameplayRoom()->Context, nullptr) << "a context of another kind is not kept";
    EXPECT_EQ(env().Rooms->MetagameRoom(), nullptr);
}

}  // namespace
