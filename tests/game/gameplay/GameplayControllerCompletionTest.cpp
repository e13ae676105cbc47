/*
 * Tests what follows a level's end: which prize box is offered, what Complete does and in which
 * order, and how a loss is reported. A test prepares inventory, balance and placements first, then
 * calls Make and drives the controller directly instead of playing. The fixture's finishes and
 * completions lists show how often reports and completion events happened. Several steps are done
 * twice on purpose, because completing, finishing a box or aborting must count once.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/gameplay/LevelAsset.h"
#include "game/metagame/LotteryBox.h"
#include "game/metagame/SingleChestBox.h"
#include "game/shell/BalanceData.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "kits/attribution/Simulator.h"
#include "tests/game/gameplay/FinishingFixture.h"

namespace {

using Code::GameplayController;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;
using Context = std::shared_ptr<Code::MetagameRoomContext>;

Context NewContext() {
    return std::make_shared<Code::MetagameRoomContext>(Code::MetagameRoomContext::GameplaySessionResult::None, nullptr);
}

class GameplayControllerCompletionTest : public Testing::FinishingFixture {
protected:
    // Sets the placement's state and whether a video is ready separately, since a chest can be
    // switched on and still have no video to offer.
    void Placement(const char* placement, RewardedVideoShowingAdsState state, bool video) {
        Modules::General::Abstraction::RewardedVideoPlacementSettings settings;
        settings.showAdsState = state;
        ads->SetPlacementSettings(placement, settings);
        ads->SetAvailable(AdModule::RewardedVideo, placement, video);
    }
    // Gives the first open box of the asked type, or null when none is on the stack. The pointer
    // is borrowed from the message system.
    template <class Box>
    Box* Shown() const {
        for (Code::UIMessageBox* box : Code::Env::Instance()->UI->Messages->Stack())
            if (auto* found = dynamic_cast<Box*>(box)) return found;
        return nullptr;
    }
};

// What OnLevelComplete offers before the completion, by the level, the placements, the balance,
// the keys and what is left to win.
struct RouteRow {
    const char* name;
    int levelIndex;
    int lotteryFrequency;
    RewardedVideoShowingAdsState lottery;
    RewardedVideoShowingAdsState chest;
    bool chestVideo;
    // When true, the preference that marks the first free chest as used is written before the
    // scene is built.
    bool freeChestTaken;
    int keys;
    bool nothingToWin;
    std::vector<std::string> shown;
    // Read only when a chest is shown; in the other rows the value has no effect.
    bool isFree;
};

class CompletionRouteTest : public GameplayControllerCompletionTest, public ::testing::WithParamInterface<RouteRow> {};

TEST_P(CompletionRouteTest, ThePrizeBoxComesBeforeTheCompletion) {
    using S = RewardedVideoShowingAdsState;
    const RouteRow& row = GetParam();
    // The index must be stored before Make, which builds the scene for it.
    inventory->SetCurrentLevelIndex(row.levelIndex);
    inventory->SetKeys(row.keys);
    // These are the two jams in the fixture's library, so owning both leaves no prize.
    if (row.nothingToWin) inventory->AvailableConfiture() = {"choco", "honey"};
    if (row.freeChestTaken) Engine::Prefs::SetInt("ShowBubbleIconFirstTime", 1);
    balance->lotteryFrequency = row.lotteryFrequency;
    // The lottery's video follows its state, so a row can't have the lottery on without a video;
    // the chest has its own column for that.
    Placement("Lottery", row.lottery, row.lottery != S::None);
    Placement("Chest", row.chest, row.chestVideo);
    Make(false);

    controller->OnLevelComplete(NewContext());
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    Run(1.5f);  // the overlay's fade
    EXPECT_EQ(BoxesShown(), row.shown);
    // Without a box nothing holds the completion back, so it has already happened once the fade is
    // over.
    if (row.shown.empty()) {
        EXPECT_EQ(completions.size(), 1u);
        return;
    }
    EXPECT_TRUE(completions.empty()) << "the completion waits for the prize box";
    if (auto* lottery = Shown<Code::LotteryBox>()) {
        EXPECT_FALSE(lottery->prizes.empty());
        // Finishing twice must not complete twice; the single entry expected in completions below
        // would catch it.
        lottery->onFinished();
        lottery->onFinished();
    } else if (auto* chest = Shown<Code::SingleChestBox>()) {
        EXPECT_EQ(chest->isFree, row.isFree);
        chest->Close();
    }
    // The event still carries the old index, and the inventory has moved one further by the time
    // the box is closed.
    EXPECT_EQ(completions, std::vector<int>{row.levelIndex});
    EXPECT_EQ(inventory->CurrentLevelIndex(), row.levelIndex + 1);
}

using S = RewardedVideoShowingAdsState;
// The lottery needs an index that the frequency divides: 3 fits a frequency of 3 and 4 does not,
// while a frequency of 0 turns it off. It wins over the chest when both are possible. The chest is
// free the first time even without a video; later it needs a ready video or a free placement.
// Three keys, no prize left or level index 0 leave no box at all.
INSTANTIATE_TEST_SUITE_P(
    Routes, CompletionRouteTest,
    ::testing::Values(
        RouteRow{"tutorial", 0, 1, S::Rewarded, S::Rewarded, true, false, 0, false, {}, false},
        RouteRow{"lottery", 3, 3, S::Rewarded, S::Rewarded, true, false, 0, false, {"LotteryBox"}, false},
        RouteRow{"lottery with nothing to win", 3, 3, S::Rewarded, S::None, true, false, 0, true, {}, false},
        RouteRow{"lottery off its frequency", 4, 3, S::Rewarded, S::None, true, false, 0, false, {}, false},
        RouteRow{"lottery frequency 0", 3, 0, S::Rewarded, S::None, true, false, 0, false, {}, false},
        RouteRow{"lottery placement off", 3, 3, S::None, S::Rewarded, true, false, 0, false, {"SingleChestBox"}, true},
        RouteRow{"first chest is free", 4, 3, S::Rewarded, S::Rewarded, false, false, 0, false, {"SingleChestBox"},
                 true},
        RouteRow{"later chest by video", 4, 3, S::Rewarded, S::Rewarded, true, true, 0, false, {"SingleChestBox"},
                 false},
        RouteRow{"later chest free by placement", 4, 3, S::Rewarded, S::FreeReward, true, true, 2, false,
                 {"SingleChestBox"}, true},
        RouteRow{"later chest without a video", 4, 3, S::Rewarded, S::Rewarded, false, true, 0, false, {}, false},
        RouteRow{"three keys", 4, 3, S::Rewarded, S::Rewarded, true, false, 3, false, {}, false},
        RouteRow{"chest with nothing to win", 4, 3, S::Rewarded, S::Rewarded, true, false, 0, true, {}, false}),
    [](const ::testing::TestParamInfo<RouteRow>& info) {
        // Test names may hold only letters, digits and underscores, so "three keys" becomes
        // "three_keys".
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Complete: the event first (the old index), one report, the index and the day's count, the
// inventory written, the milestone only at its level.
struct MilestoneRow {
    int levelIndex;
    std::vector<std::string> sent;
};

class CompletionMilestoneTest : public GameplayControllerCompletionTest,
                                public ::testing::WithParamInterface<MilestoneRow> {};

TEST_P(CompletionMilestoneTest, CompleteAdvancesTheLevelAndSendsTheMilestone) {
    const MilestoneRow& row = GetParam();
    // The kit has to be running before Complete, or the milestone could not show up in the
    // simulator.
    StartAttribution();
    inventory->SetCurrentLevelIndex(row.levelIndex);
    // Starts at 2 so that the expected 3 shows a count that was increased, not one set afresh.
    Modules::General::HelperClasses::CustomPrefs::SetInt("CurrentDayLevelIndexData", 2);
    Make(false);
    std::vector<std::string> order;
    // This handler notes the state at the moment of the event. "event index 4 reports 0" means
    // that neither the index nor the finish report had changed yet.
    controller->CompleteLevel.Add(System::Action<Context>([&](Context) {
        order.push_back("event index " + std::to_string(inventory->CurrentLevelIndex()) + " reports " +
                        std::to_string(finishes.size()));
    }));
    // The second call must be ignored: one event, one report and one step of the index are
    // expected in total.
    controller->Complete(NewContext());
    controller->Complete(NewContext());
    EXPECT_EQ(order, std::vector<std::string>{"event index " + std::to_string(row.levelIndex) + " reports 0"});
    EXPECT_EQ(finishes.size(), 1u);
    EXPECT_EQ(inventory->CurrentLevelIndex(), row.levelIndex + 1);
    EXPECT_EQ(Modules::General::HelperClasses::CustomPrefs::GetInt("CurrentDayLevelIndexData"), 3);
    // Looks in the stored text rather than the inventory object, to prove that the new index was
    // saved and not only held in memory.
    EXPECT_NE(Engine::Prefs::GetString(Code::Inventory::INVENTORY_PREFS_KEY).find(
                  "\"CurrentLevelIndex\":" + std::to_string(row.levelIndex + 1)),
              std::string::npos);
    std::vector<std::string> sent;
    for (const auto& event : Kits::Attribution::Simulator::InAppEvents()) {
        EXPECT_TRUE(event.values.empty());
        sent.push_back(event.name);
    }
    EXPECT_EQ(sent, row.sent);
}

// The event names the level counted from one, so index 4 sends level 5 and index 99 sends level
// 100. Indices 5 and 100 check that the level right after a milestone sends nothing.
INSTANTIATE_TEST_SUITE_P(Milestones, CompletionMilestoneTest,
                         ::testing::Values(MilestoneRow{4, {"complete_level_5"}}, MilestoneRow{5, {}},
                                           MilestoneRow{99, {"complete_level_100"}}, MilestoneRow{100, {}}));

// The finish report's stars carry the level's floor; a zero-star completion reports no stars and
// no reward.
TEST_F(GameplayControllerCompletionTest, TheFinishReportUsesTheFlooredStarsOnce) {
    for (int floor : {1, 0}) {
        SCOPED_TRACE(floor);
        // Both rounds share one fixture, so the first round's report is removed before the second
        // scene is built.
        finishes.clear();
        Make(false);
        controller->CurrentLevelAsset()->MinStarsCount = floor;
        // Read before Complete, which moves the inventory on to the next level. It must be above
        // zero, or the zero reward expected without stars would prove nothing.
        const int reward = controller->CurrentLevelBucksReward();
        ASSERT_GT(reward, 0);
        controller->Complete(NewContext());
        // Nothing was supplied in this level, so the stars reported come from the floor alone.
        EXPECT_EQ(controller->FinalStarsCount(), floor);
        EXPECT_EQ(finishes, std::vector<std::string>{floor == 1 ? "win stars=1 mistakes=0 progress=0 reward=" +
                                                                       std::to_string(reward)
                                                                 : "win stars=0 mistakes=0 progress=0 reward=0"});
    }
}

// The fatal hit's abort reports a loss with nothing won, once however often it is answered.
TEST_F(GameplayControllerCompletionTest, TheFailBoxAbortReportsALossOnce) {
    Make(false);
    controller->StartGame();
    controller->speedScale = 0.0f;
    // The nozzle is made to count as supplying before the obstacle arrives, and the tape is
    // stopped so that Reach provides the hit.
    valve->supplying = 1;
    Reach("obstacle");
    ASSERT_TRUE(controller->onAbort);
    // Works on a copy, so both calls stay valid even if the controller's own action is replaced or
    // cleared by the first.
    System::Action<> abort = controller->onAbort;
    abort();
    abort();
    EXPECT_EQ(finishes, std::vector<std::string>{"lose stars=0 mistakes=0 progress=0 reward=0"});
    // A loss leaves the player on the same level, unlike the completions above.
    EXPECT_EQ(inventory->CurrentLevelIndex(), 0);
}

}  // namespace
