#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/contracts/RewardedVideoPlacementSettings.h"
#include "game/metagame/ChestsBox.h"
#include "game/metagame/ContentReceiveBox.h"
#include "game/metagame/LevelCompleteBox.h"
#include "game/metagame/MetagameBoxTemplates.h"
#include "game/shell/ContentItemIconRef.h"
#include "game/shell/ContentManager.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/VideoButton.h"
#include "tests/game/metagame/BoxFixture.h"
#include "tests/support/ContentLibraryFixture.h"
#include "tests/support/RecordingMessageBoxes.h"

namespace {

using AdsState = Modules::General::Abstraction::RewardedVideoShowingAdsState;
using AdModule = Modules::General::Abstraction::AdModule;
using Result = Modules::General::Abstraction::AdActionResultType;
using State = Code::LevelCompleteBox::LevelCompleteBoxState;
using Type = Code::LevelCompleteBoxType;
using Strings = std::vector<std::string>;
using AssetType = Code::ContentAsset::AssetType;

constexpr int kReward = 20;

std::string Continue() {
    return Tarv::ExtensionsBase::Translate("label_continue");
}

// The level-complete box from its authored template, with the nine-chests box's recording
// stand-in and the content-receive box beside it, and one shape priced 2 in the catalogue when a
// test asks for it.
class LevelCompleteBoxTest : public Testing::BoxFixture {
protected:
    void BeforeEnvironment() override {
        if (!withShape) return;
        const std::vector<Testing::LibraryEntry> entries = {
            {"/Shapes/tart", "tart", AssetType::Shape, 0, false, {}, {}, 2}};
        Testing::RegisterContentLibrary(config->GetContentLibraryPath(), entries);
        const Code::ContentManager paths(config->GetContentLibraryPath());
        Engine::Resources::Add(paths.ItemPath(paths.Library().Elements.front()) + Code::ContentItemIconRef::FILE_NAME_POSTFIX,
                               std::make_shared<Code::ContentItemIconRef>());
    }
    void Start() {
        BoxFixture::SetUp();
        Testing::RecordingMessageBoxes::RegisterTemplates();
        UseBoxes({Code::MetagameBoxTemplates::kLevelComplete, Code::MetagameBoxTemplates::kContentReceive,
                  "Tests/Boxes/ChestsBox"});
        inventory->AvailableShapes().clear();
        inventory->SetStars(0);
        inventory->SetBucks(0);
    }
    // Each test starts the box's surroundings itself (after choosing the catalogue).
    void SetUp() override {}
    void Placements(AdsState coins, AdsState stars) {
        Modules::General::Abstraction::RewardedVideoPlacementSettings c, s;
        c.showAdsState = coins;
        s.showAdsState = stars;
        ads->SetPlacementSettings("ResultCoins", c);
        ads->SetPlacementSettings("ResultStars", s);
    }
    Code::LevelCompleteBox* Show(int stars, Type type = Type::Default) {
        context = std::make_shared<Code::MetagameRoomContext>(Code::MetagameRoomContext::GameplaySessionResult::Completed, nullptr);
        auto* made = env->UI->Messages->ShowLevelCompletion(
            stars, kReward, context, type,
            System::Action<std::shared_ptr<Code::MetagameRoomContext>>(
                [this](std::shared_ptr<Code::MetagameRoomContext> got) { hidden.push_back(got); }));
        box = Engine::Ref<Code::LevelCompleteBox>(made);
        return made;
    }
    Strings Reports() const {
        Strings reports;
        for (const auto& event : events)
            if (event.rfind("result_window", 0) == 0 || event.rfind("soft_currency", 0) == 0) reports.push_back(event);
        return reports;
    }
    bool NoThanksReady() const {
        return box && box->noThanksButton->gameObject()->activeSelf() && box->noThanksButton->interactable();
    }
    int Count(const std::string& soundId) const {
        int n = 0;
        for (const auto& request : sound->requests)
            if (request == "sound " + soundId) ++n;
        return n;
    }

    bool withShape = false;
    Engine::Ref<Code::LevelCompleteBox> box;
    std::shared_ptr<Code::MetagameRoomContext> context;
    std::vector<std::shared_ptr<Code::MetagameRoomContext>> hidden;
};

// Over both placement states, the video's answer and the level type: the player takes every video
// offered, else no-thanks (or continue); the ads asked for, the coins and stars paid and the
// reports, in order.
TEST_F(LevelCompleteBoxTest, PaysEachStageByItsPlacementStateAndTheVideosAnswer) {
    struct Case {
        const char* name;
        AdsState coins;
        AdsState stars;
        Result video;
        Type type;
        Strings shows;
        int coinsPaid;
        int starsPaid;
        Strings reports;
        std::string noThanksLabel;  // in the stars stage
    };
    const std::vector<Case> cases = {
        {"no videos", AdsState::None, AdsState::None, Result::Success, Type::Default,
         {"BeforeResult", "AfterResult"}, 20, 2,
         {"soft_currency reward/level_complete 20", "result_window win/close 20"}, Continue()},
        {"both videos watched", AdsState::Rewarded, AdsState::Rewarded, Result::Success, Type::Default,
         {"BeforeResult", "complete_stars", "complete_bucks", "AfterResult"}, 40, 5,
         {"soft_currency reward/level_complete 40", "result_window win/get_x2 40"}, "NO, THANKS"},
        {"both videos fail", AdsState::Rewarded, AdsState::Rewarded, Result::Error, Type::Default,
         {"BeforeResult", "complete_stars", "complete_bucks", "AfterResult"}, 20, 2,
         {"soft_currency reward/level_complete 20", "result_window win/close 20"}, "NO, THANKS"},
        {"extra level coins video", AdsState::Rewarded, AdsState::None, Result::Success, Type::Extra,
         {"BeforeResult", "complete_bucks", "AfterResult"}, 100, 2,
         {"soft_currency reward/level_complete 100", "result_window win/get_x2 100"}, Continue()},
        {"free rewards", AdsState::FreeReward, AdsState::FreeReward, Result::Error, Type::Default,
         {"BeforeResult", "AfterResult"}, 40, 5,
         {"soft_currency reward/level_complete 40", "result_window win/get_x2 40"}, "NO, THANKS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Placements(c.coins, c.stars);
        ads->SetShowResult(AdModule::RewardedVideo, c.video);
        ASSERT_NE(Show(2, c.type), nullptr);
        Run(6.0f);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->CurrentState(), State::Stars);
        EXPECT_EQ(inventory->Stars(), 2);
        EXPECT_EQ(box->noThanksLabel->text(), c.noThanksLabel);
        EXPECT_EQ(box->videoButton->IsFreeRewardAvailable, c.stars == AdsState::FreeReward);
        if (c.stars != AdsState::None) box->OnVideoClick();
        if (box->CurrentState() == State::Stars && NoThanksReady()) Tap(box->noThanksButton);
        Run(3.0f);
        EXPECT_EQ(box->CurrentState(), State::Bucks);
        EXPECT_EQ(inventory->Stars(), c.starsPaid);
        EXPECT_EQ(box->videoButton->IsFreeRewardAvailable, c.coins == AdsState::FreeReward);
        EXPECT_EQ(box->bucksVideoRewardText->text(), std::to_string(kReward * (c.type == Type::Extra ? 5 : 2)));
        if (c.coins != AdsState::None) box->OnVideoClick();
        if (NoThanksReady()) Tap(box->noThanksButton);
        Run(5.0f);
        EXPECT_FALSE(box);
        EXPECT_EQ(inventory->Bucks(), c.coinsPaid);
        EXPECT_EQ(Shows(), c.shows);
        EXPECT_EQ(Reports(), c.reports);
        ASSERT_EQ(hidden.size(), 1u);
        EXPECT_EQ(hidden.front(), context);
        TearDown();
        events.clear();
        hidden.clear();
    }
    Start();  // the fixture's own tear-down follows
}

// The bonus stars leave at 0, 0 and 0.25 s (the x i rule), each adding one star when it lands.
TEST_F(LevelCompleteBoxTest, BonusStarsLeaveByTheGrowingOffsetAndEachAddsOneStar) {
    Start();
    Placements(AdsState::None, AdsState::Rewarded);
    Show(1);
    Run(6.0f);
    ASSERT_EQ(inventory->Stars(), 1);
    box->OnVideoClick();
    EXPECT_EQ(box->BonusStarsReward(), 3);
    Run(0.85f);  // the flights last 0.8 s
    EXPECT_EQ(inventory->Stars(), 3);
    Run(0.25f);
    EXPECT_EQ(inventory->Stars(), 4);
    EXPECT_EQ(Count("StarMini1") + Count("StarMini2") + Count("StarMini3"), 3);
}

// A video tap before the no-thanks fade starts keeps no-thanks off through the bonus flight, and
// the stars stage moves on once: the coins stage is entered once and pays once.
TEST_F(LevelCompleteBoxTest, AVideoTapKeepsNoThanksOffAndEachStageMovesOnOnce) {
    Start();
    Placements(AdsState::None, AdsState::Rewarded);
    Show(1);
    ads->HoldShows(true);  // from the stars video on
    Run(2.2f + 0.6f + 1.3f);  // the video button has grown; the no-thanks fade is still to come
    ASSERT_FALSE(NoThanksReady());
    box->OnVideoClick();
    Run(1.5f);
    EXPECT_FALSE(NoThanksReady());
    ads->FinishPendingShow(Result::Success);
    ads->HoldShows(false);
    box->OnNoThanksClick();
    Run(0.3f);
    box->OnNoThanksClick();
    Run(3.0f);
    EXPECT_EQ(box->CurrentState(), State::Bucks);
    EXPECT_EQ(Count("ConfettiDrop"), 2);  // the show's and the one stage change
    Tap(box->noThanksButton);
    Tap(box->noThanksButton);
    Run(5.0f);
    EXPECT_EQ(inventory->Bucks(), kReward);
    EXPECT_EQ(Reports(), (Strings{"soft_currency reward/level_complete 20", "result_window win/close 20"}));
    EXPECT_EQ(hidden.size(), 1u);
}

// A video tap in the frame the box opens, before its stars stage has started, is ignored: the
// stages then run as usual and no-thanks leads out of both.
TEST_F(LevelCompleteBoxTest, AVideoTapBeforeTheFirstStageIsIgnored) {
    Start();
    Placements(AdsState::Rewarded, AdsState::Rewarded);
    Show(2);
    box->OnVideoClick();
    Run(0.1f);
    box->OnVideoClick();
    EXPECT_EQ(Shows(), Strings{"BeforeResult"});
    EXPECT_EQ(box->BonusStarsReward(), 0);
    Run(6.0f);
    ASSERT_EQ(box->CurrentState(), State::Stars);
    ASSERT_TRUE(NoThanksReady());
    Tap(box->noThanksButton);
    Run(3.0f);
    ASSERT_EQ(box->CurrentState(), State::Bucks);
    ASSERT_TRUE(NoThanksReady());
    Tap(box->noThanksButton);
    Run(5.0f);
    EXPECT_FALSE(box);
    EXPECT_EQ(inventory->Stars(), 2);
    EXPECT_EQ(inventory->Bucks(), kReward);
    EXPECT_EQ(hidden.size(), 1u);
}

// A failed video (NoInternet) re-enables no-thanks and shows "No video available".
TEST_F(LevelCompleteBoxTest, AFailedVideoReopensNoThanksAndNoInternetSaysSo) {
    Start();
    Placements(AdsState::Rewarded, AdsState::None);
    ads->SetShowResult(AdModule::RewardedVideo, Result::NoInternet);
    Show(1);
    Run(6.0f);
    Tap(box->noThanksButton);
    Run(2.0f);
    ASSERT_EQ(box->CurrentState(), State::Bucks);
    box->OnVideoClick();
    EXPECT_TRUE(NoThanksReady());
    EXPECT_EQ(InfoBoxes(), 1);
    EXPECT_EQ(inventory->Bucks(), 0);
}

// With three keys the nine-chests box opens once and the box closes only after it; with fewer
// the box closes straight after "AfterResult".
TEST_F(LevelCompleteBoxTest, ThreeKeysOpenTheChestsOnceBeforeTheHandOver) {
    for (int keys : {3, 2}) {
        SCOPED_TRACE(keys);
        Start();
        Placements(AdsState::None, AdsState::None);
        inventory->SetKeys(keys);
        Show(1);
        Run(6.0f);
        Tap(box->noThanksButton);
        Run(2.0f);
        Tap(box->noThanksButton);
        Run(4.0f);
        Code::ChestsBox* chests = nullptr;
        int chestsBoxes = 0;
        for (auto* shown : env->UI->Messages->Stack())
            if (auto* found = dynamic_cast<Code::ChestsBox*>(shown)) chests = found, ++chestsBoxes;
        if (keys == 3) {
            EXPECT_EQ(chestsBoxes, 1);
            EXPECT_TRUE(box);
            EXPECT_TRUE(hidden.empty());
            ASSERT_NE(chests, nullptr);
            EXPECT_EQ(chests->mrContext, context);
            chests->Close();
            Run(2.0f);
        } else {
            EXPECT_EQ(chestsBoxes, 0);
        }
        EXPECT_FALSE(box);
        EXPECT_EQ(hidden.size(), 1u);
        TearDown();
        events.clear();
        hidden.clear();
    }
    Start();  // the fixture's own tear-down follows
}

// Two stars on a bar that needs exactly two: the bar buys the shape, the box pauses under the
// content-receive box and resumes when the player takes it; the shape becomes the context's last
// received item.
TEST_F(LevelCompleteBoxTest, AShapeBoughtByTheStarsPausesTheBoxUntilItIsTaken) {
    withShape = true;
    Start();
    Placements(AdsState::None, AdsState::Rewarded);  // the video offer keeps no-thanks for later
    Show(2);
    Run(6.0f);
    EXPECT_EQ(inventory->AvailableShapes(), Strings{"tart"});
    Code::ContentReceiveBox* receive = nullptr;
    for (auto* shown : env->UI->Messages->Stack())
        if (auto* found = dynamic_cast<Code::ContentReceiveBox*>(shown)) receive = found;
    ASSERT_NE(receive, nullptr);
    EXPECT_EQ(receive->itemInfo.Name, "tart");
    Run(3.0f);
    EXPECT_FALSE(NoThanksReady());  // paused
    Tap(receive->_get);
    Run(3.0f);
    ASSERT_TRUE(context->LastItemReceived);
    EXPECT_EQ(context->LastItemReceived->Name, "tart");
    EXPECT_TRUE(NoThanksReady());
}

// A scene reload destroys a shown box: its disable removes its handlers without a handle to it.
TEST_F(LevelCompleteBoxTest, DestroyingAShownBoxRemovesItsHandlersQuietly) {
    Start();
    Placements(AdsState::None, AdsState::None);
    Show(2);
    Run(1.0f);
    ASSERT_TRUE(box);
    Engine::Object::Destroy(box->gameObject());
    Run(0.1f);
    EXPECT_FALSE(box);
    EXPECT_FALSE(log().ContainsError("ArgumentNullException"));
    inventory->OnShapeReceived.Raise("tart");  // reaches no dead box
}

}  // namespace
