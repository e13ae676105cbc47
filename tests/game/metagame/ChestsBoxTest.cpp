#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/metagame/ChestItem.h"
#include "game/metagame/ChestsBox.h"
#include "game/metagame/PrizeBoxTemplates.h"
#include "game/shell/ContentItemInfo.h"
#include "tests/game/metagame/PrizeBoxFixture.h"

namespace {

using AdModule = Modules::General::Abstraction::AdModule;
using Result = Modules::General::Abstraction::AdActionResultType;
using Strings = std::vector<std::string>;

constexpr float kAppeared = 1.5f;  // the nine chests popped in and their buttons are on
constexpr float kOpened = 2.5f;    // a chest's timers have run and its coins have been counted

class ChestsBoxTest : public Testing::PrizeBoxFixture {
protected:
    void SetUp() override {
        PrizeBoxFixture::SetUp();
        UseBoxes({Code::PrizeBoxTemplates::kChests});
        inventory->SetBucks(0);
        inventory->SetKeys(3);
    }
    Code::ChestsBox* Show(bool withPrize = true, int seed = 3) {
        Engine::Random::InitState(seed);
        auto* made = env->UI->Messages->ShowChests(System::Action<>([this] { ++closed; }),
                                                   withPrize ? Prize("choco") : nullptr, context);
        box = Engine::Ref<Code::ChestsBox>(made);
        return made;
    }
    bool Interactable(int i) const { return box->_chests[static_cast<std::size_t>(i)]->Interactable(); }
    int ClosedChestOtherThan(int index) const {
        for (int i = 0; i < Code::ChestsBox::kChestCount; ++i)
            if (i != index && !box->IsChestOpened(i)) return i;
        return -1;
    }
    bool NoThanksShown() const { return box->_noThanks->gameObject()->activeSelf(); }

    Engine::Ref<Code::ChestsBox> box;
    int closed = 0;
};

// Over several seeds, with three keys and no ad: the chest holding the best prize opens coins and
// the prize now waits under another chest still closed.
TEST_F(ChestsBoxTest, TheBestPrizeMovesFromTheFirstChestTappedBeforeAnyAd) {
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Show(true, seed);
        Run(kAppeared);
        const int tapped = box->BestPrizeIndex();
        ASSERT_TRUE(Interactable(tapped));
        box->OnChestClick(tapped);
        EXPECT_NE(box->BestPrizeIndex(), tapped);
        EXPECT_FALSE(box->IsChestOpened(box->BestPrizeIndex()));
        EXPECT_EQ(inventory->Keys(), 2);
        Run(kOpened);
        EXPECT_TRUE(box->OpeningChests().empty());
        EXPECT_GE(inventory->Bucks(), 10);
        EXPECT_EQ(context->LastItemReceived, nullptr);
        box->ForcedCloseWithoutCallbacks();
        Run(0.1f);
        inventory->SetKeys(3);
    }
}

// A tap before the chests have appeared (their buttons still off) still moves the prize away.
TEST_F(ChestsBoxTest, TheBestPrizeMovesWhateverTheButtonsState) {
    Show();
    ASSERT_FALSE(Interactable(0));
    const int tapped = box->BestPrizeIndex();
    box->OnChestClick(tapped);
    EXPECT_NE(box->BestPrizeIndex(), tapped);
    EXPECT_FALSE(box->IsChestOpened(box->BestPrizeIndex()));
}

// A chest tapped without a key opens through the interstitial only when it was shown and closed;
// after that, or after the three-keys video, the best prize stays where it is.
TEST_F(ChestsBoxTest, AChestWithoutAKeyOpensByTheInterstitialWhenItWasShown) {
    struct Case {
        const char* name;
        Result result;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"success", Result::Success, true},          {"skip", Result::Skip, true},
        {"not available", Result::NotAvailable, false}, {"error", Result::Error, false},
        {"no internet", Result::NoInternet, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inventory->SetKeys(0);
        Show();
        Run(kAppeared);
        ads->SetShowResult(AdModule::Interstitial, c.result);
        const int best = box->BestPrizeIndex();
        box->OnChestClick(best);
        EXPECT_EQ(Shows(), Strings{"9ChestInterstitial"});
        EXPECT_EQ(box->IsChestOpened(best), c.opens);
        EXPECT_EQ(box->AdvertisementViewed(), c.opens);
        EXPECT_EQ(box->BestPrizeIndex(), best);
        Run(kOpened);
        EXPECT_EQ(box->_rewardPanel->activeSelf(), c.opens);
        ASSERT_EQ(context->LastItemReceived != nullptr, c.opens);
        if (c.opens) {
            EXPECT_EQ(context->LastItemReceived->Name, "choco");
        }
        box->ForcedCloseWithoutCallbacks();
        Run(0.1f);
        TearDown();
        SetUp();
    }
}

TEST_F(ChestsBoxTest, AfterTheKeysVideoTheBestPrizeStays) {
    inventory->SetKeys(0);
    Show();
    Run(kAppeared);
    EXPECT_TRUE(box->_askPanel->activeSelf());
    box->OnVideoClick();
    EXPECT_EQ(Shows(), Strings{"multiple_chests"});
    EXPECT_EQ(inventory->Keys(), 3);
    EXPECT_FALSE(box->_askPanel->activeSelf());
    const int best = box->BestPrizeIndex();
    box->OnChestClick(best);
    EXPECT_EQ(box->BestPrizeIndex(), best);
    EXPECT_TRUE(box->IsChestOpened(best));
}

// Out of keys the ask panel shows at once and its no-thanks only after the delay; no-thanks is
// off while a chest is still opening, so a paid chest cannot be lost.
TEST_F(ChestsBoxTest, TheAskPanelsNoThanksComesLateAndWaitsForOpeningChests) {
    inventory->SetKeys(0);
    Show(false);
    EXPECT_TRUE(box->_askPanel->activeSelf());
    EXPECT_FALSE(NoThanksShown());
    Run(0.9f);
    EXPECT_FALSE(NoThanksShown());
    Run(0.2f);
    EXPECT_TRUE(NoThanksShown());
    Run(0.5f);
    EXPECT_FLOAT_EQ(box->_noThanksGroup->alpha(), 1.0f);
    ads->SetShowResult(AdModule::Interstitial, Result::Success);
    box->OnChestClick(0);
    ASSERT_TRUE(box->IsChestOpened(0));
    EXPECT_FALSE(box->_noThanks->interactable());
    box->OnNoThanksClick();
    EXPECT_TRUE(box);
    Run(kOpened);
    EXPECT_TRUE(box->_noThanks->interactable());
    EXPECT_GE(inventory->Bucks(), 10);
    Tap(box->_noThanks);
    Run(0.1f);
    EXPECT_FALSE(box);
    EXPECT_EQ(closed, 1);
}

// All nine opened by interstitials: the box closes only once every coin chest has been counted
// and the reveal's get was tapped; "open_lootbox" counts the chests from 1.
TEST_F(ChestsBoxTest, ClosesOnceAfterEveryPaymentAndTheRevealsGet) {
    inventory->SetKeys(0);
    Show();
    Run(kAppeared);
    ads->SetShowResult(AdModule::Interstitial, Result::Success);
    for (int i = 0; i < Code::ChestsBox::kChestCount; ++i) box->OnChestClick(i);
    EXPECT_EQ(box->OpenedChests(), 9);
    Run(kOpened + 2.0f);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->_rewardPanel->activeSelf());
    EXPECT_EQ(box->OpeningChests().size(), 1u);
    const int paid = box->PaidCoins();
    Tap(box->_get);
    Run(2.0f);
    EXPECT_FALSE(box);
    EXPECT_EQ(closed, 1);
    const Strings reports = Events("open_lootbox");
    ASSERT_EQ(reports.size(), 9u);
    EXPECT_EQ(reports.front().rfind("open_lootbox keys/1 ", 0), 0u);
    EXPECT_EQ(reports.back().rfind("open_lootbox keys/9 ", 0), 0u);
    int prizes = 0;
    for (const auto& report : reports) prizes += report.find(" choco") != std::string::npos ? 1 : 0;
    EXPECT_EQ(prizes, 1);
    EXPECT_GE(inventory->Bucks(), 8 * 10);
    EXPECT_EQ(paid, inventory->Bucks());
}

// A box closed while its chests open: their timers and coins do nothing.
TEST_F(ChestsBoxTest, AClosedBoxsTimersDoNothing) {
    Show();
    Run(kAppeared);
    box->OnChestClick(ClosedChestOtherThan(box->BestPrizeIndex()));
    box->OnChestClick(box->BestPrizeIndex());
    box->Close();
    Run(kOpened);
    EXPECT_FALSE(box);
    EXPECT_EQ(inventory->Bucks(), 0);
    EXPECT_EQ(context->LastItemReceived, nullptr);
    EXPECT_EQ(closed, 1);
}

// A missing template ends the caller's flow at once.
TEST_F(ChestsBoxTest, AMissingTemplateEndsTheFlow) {
    UseBoxes({});
    EXPECT_EQ(Show(), nullptr);
    EXPECT_EQ(closed, 1);
}

}  // namespace
