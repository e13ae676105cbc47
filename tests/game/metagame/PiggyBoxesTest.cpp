/*
 * Follows the coin bank from a gift that fills it to the piggy box that pays it out. Each test
 * sets the bank, shows a box through the message layer, advances time with Run, then checks the
 * wallet, the bank, the reported events and how often the hide callback ran. The full bank here is
 * 50 and a gift adds 30. The video tests also steer the ad result, including one held open while
 * the bank changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/metagame/CoinsPiggyBox.h"
#include "game/metagame/CoinsPiggyRewardBox.h"
#include "game/metagame/PiggyShortcut.h"
#include "game/metagame/PrizeBoxTemplates.h"
#include "game/shell/Inventory.h"
#include "game/shell/UserActivityChecker.h"
#include "game/shell/VideoButton.h"
#include "tests/game/metagame/PrizeBoxFixture.h"

namespace {

using AdModule = Modules::General::Abstraction::AdModule;
using Result = Modules::General::Abstraction::AdActionResultType;
using Strings = std::vector<std::string>;

constexpr float kGift = 3.5f;  // the gift's show sequence and its ending

class PiggyBoxesTest : public Testing::PrizeBoxFixture {
protected:
    void SetUp() override {
        PrizeBoxFixture::SetUp();
        UseBoxes({Code::PrizeBoxTemplates::kCoinsPiggy, Code::PrizeBoxTemplates::kCoinsPiggyReward});
        // An empty wallet lets tests read Bucks() directly as the amount paid.
        inventory->SetBucks(0);
    }
    Code::CoinsPiggyBox* ShowPiggy(int bank) {
        // The bank is set before the box is shown, so the box opens on that amount.
        inventory->SetBucksBox(bank);
        auto* made = env->UI->Messages->ShowCoinsPiggyBox(System::Action<>([this] { ++hidden; }));
        // Kept as a Ref because it turns false once the box is destroyed, which the tests check
        // after closing. The returned pointer may be null when no template is registered.
        piggy = Engine::Ref<Code::CoinsPiggyBox>(made);
        return made;
    }
    Code::CoinsPiggyRewardBox* ShowGift(int bank) {
        inventory->SetBucksBox(bank);
        auto* made = env->UI->Messages->ShowCoinsPiggyRewardBox(System::Action<>([this] { ++hidden; }));
        gift = Engine::Ref<Code::CoinsPiggyRewardBox>(made);
        return made;
    }
    bool VideoShown() const { return piggy->videoButton->gameObject()->activeSelf(); }

    Engine::Ref<Code::CoinsPiggyBox> piggy;
    Engine::Ref<Code::CoinsPiggyRewardBox> gift;
    int hidden = 0;
};

// The gift from 20/50 and 45/50: "+30", the bank stops at 50, the big confetti plays and the
// piggy box opens with GET and GET X2; onHide runs once, after the piggy box.
TEST_F(PiggyBoxesTest, AGiftThatFillsTheBankOpensThePiggyBox) {
    // 20 + 30 lands exactly on 50, while 45 + 30 = 75 has to be cut to 50. The label says "+30"
    // both times, even though only 5 fit in the second round.
    for (int bank : {20, 45}) {
        SCOPED_TRACE(bank);
        ShowGift(bank);
        EXPECT_EQ(gift->rewardLabel->text(), "+30");
        Run(kGift);
        EXPECT_EQ(inventory->BucksBox(), 50);
        EXPECT_TRUE(gift->bigConfetti.front()->isPlaying());
        Code::CoinsPiggyBox* opened = Top<Code::CoinsPiggyBox>();
        ASSERT_NE(opened, nullptr);
        // This box was opened by the gift and not by ShowPiggy, so the Ref that VideoShown reads
        // must be set by hand.
        piggy = Engine::Ref<Code::CoinsPiggyBox>(opened);
        EXPECT_EQ(piggy->getButtonLabel->text(), "GET");
        EXPECT_EQ(piggy->videoButtonLabel->text(), "GET X2");
        EXPECT_TRUE(VideoShown());
        EXPECT_EQ(piggy->progressLabel->text(), "50/50");
        // The gift has finished, but its callback waits for the piggy box that followed; it runs
        // once that is closed.
        EXPECT_EQ(hidden, 0);
        Tap(piggy->closeButton);
        Run(2.0f);
        EXPECT_FALSE(piggy);
        EXPECT_FALSE(gift);
        EXPECT_EQ(hidden, 1);
        // Closing without GET adds no payout report, so "full" stands alone.
        EXPECT_EQ(Events("piggy_bank"), Strings{"piggy_bank full"});
        events.clear();
        hidden = 0;
    }
}

// A gift that leaves the bank below its maximum closes by itself.
TEST_F(PiggyBoxesTest, AGiftBelowTheMaximumClosesByItself) {
    ShowGift(0);
    Run(kGift);
    EXPECT_EQ(inventory->BucksBox(), 30);
    EXPECT_FALSE(gift);
    // With 30 of 50 in the bank no piggy box follows, so the callback belongs to the gift's own
    // closing.
    EXPECT_EQ(Top<Code::CoinsPiggyBox>(), nullptr);
    EXPECT_EQ(hidden, 1);
}

// GET, the video and OK over the balance's modes: what each pays and reports.
TEST_F(PiggyBoxesTest, PaysByTheModeAndTheButton) {
    struct Case {
        const char* name;
        bool videoOnly;
        int multiplier;
        bool video;  // the video is tapped, else GET (OK)
        bool videoShown;
        std::string getLabel, videoLabel;
        int paid;
        Strings reports;
    };
    // With a bank of 50, GET pays 50 and the video pays 50 * 2 = 100. A multiplier of 1 hides the
    // video button though its label still reads "GET X1". In video-only mode the plain button
    // becomes OK and pays 0, and the video pays the bank once: 50 despite the multiplier of 2,
    // still reported as "get_x2".
    const std::vector<Case> cases = {
        {"get", false, 2, false, true, "GET", "GET X2", 50, {"piggy_bank get"}},
        {"video", false, 2, true, true, "GET", "GET X2", 100, {"piggy_bank get_x2"}},
        {"multiplier 1", false, 1, false, false, "GET", "GET X1", 50, {"piggy_bank get"}},
        {"video only, OK", true, 2, false, true, "OK", "GET", 0, {}},
        {"video only, video", true, 2, true, true, "OK", "GET", 50, {"piggy_bank get_x2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        balance->isCoinsBoxRewardOnlyForVideo = c.videoOnly;
        balance->coinsBoxVideoMultiplier = c.multiplier;
        ShowPiggy(50);
        EXPECT_EQ(Events("open_window"), Strings{"open_window piggy_bank"});
        EXPECT_EQ(VideoShown(), c.videoShown);
        EXPECT_EQ(piggy->getButtonLabel->text(), c.getLabel);
        EXPECT_EQ(piggy->videoButtonLabel->text(), c.videoLabel);
        if (c.video)
            piggy->OnVideoClick();
        else
            Tap(piggy->getButton);
        Run(3.0f);
        EXPECT_FALSE(piggy);
        EXPECT_EQ(inventory->Bucks(), c.paid);
        EXPECT_EQ(Events("piggy_bank"), c.reports);
        EXPECT_EQ(hidden, 1);
        // A payout must empty the bank. For OK, which pays nothing, the bank is left unchecked.
        if (c.paid > 0) {
            EXPECT_EQ(inventory->BucksBox(), 0);
        }
        events.clear();
        hidden = 0;
        // Without this the second case would read 50 + 100 = 150 in the wallet instead of 100.
        inventory->SetBucks(0);
    }
}

// Below the maximum GET does nothing; a failed video gives the buttons back.
TEST_F(PiggyBoxesTest, ABankNotFullPaysNothingAndAFailedVideoRestoresTheButtons) {
    ShowPiggy(20);
    EXPECT_FALSE(piggy->getButton->interactable());
    EXPECT_FALSE(VideoShown());
    // 20 of 50 is 0.4 of the bar.
    EXPECT_FLOAT_EQ(piggy->progressBar->fillAmount(), 0.4f);
    EXPECT_EQ(piggy->progressLabel->text(), "20/50");
    // Called directly because the button is disabled: the handler must refuse by itself, leaving
    // the box open and the bank at 20.
    piggy->OnGetClick();
    Run(1.0f);
    EXPECT_TRUE(piggy);
    EXPECT_EQ(inventory->BucksBox(), 20);
    piggy->ForcedCloseWithoutCallbacks();
    Run(0.1f);

    // Set before the click so that the video fails. The box then stays open with both buttons
    // usable, one info box appears and the 50 remain in the bank.
    ads->SetShowResult(AdModule::RewardedVideo, Result::NoInternet);
    ShowPiggy(50);
    piggy->OnVideoClick();
    Run(0.5f);
    EXPECT_TRUE(piggy->closeButton->interactable());
    EXPECT_TRUE(piggy->getButton->interactable());
    EXPECT_EQ(InfoBoxes(), 1);
    EXPECT_EQ(inventory->BucksBox(), 50);
}

// A video that finds the bank emptied meanwhile pays nothing and the box can still be closed.
TEST_F(PiggyBoxesTest, AVideoAfterTheBankWasEmptiedLeavesAWayOut) {
    ShowPiggy(50);
    // Holding the show opens a gap between the click and its result, in which the bank can be
    // emptied. The close button is locked during that gap.
    ads->HoldShows(true);
    piggy->OnVideoClick();
    EXPECT_FALSE(piggy->closeButton->interactable());
    inventory->SetBucksBox(0);
    ads->FinishPendingShow(Result::Success);
    EXPECT_EQ(inventory->Bucks(), 0);
    // The successful video pays nothing and doesn't close the box, so the close button has to work
    // again or the player would be stuck.
    EXPECT_TRUE(piggy->closeButton->interactable());
    Tap(piggy->closeButton);
    Run(2.0f);
    EXPECT_FALSE(piggy);
    EXPECT_EQ(hidden, 1);
}

// The host's shortcut: the piggy box for a full bank, nothing (and onHide at once) otherwise.
TEST_F(PiggyBoxesTest, TheShortcutOpensThePiggyBoxForAFullBank) {
    Modules::General::HelperClasses::CustomPrefs::DeleteKey(Code::UserActivityChecker::LAST_LEAVE_KEY);
    inventory->SetBucksBox(20);
    // Below the maximum the callback runs inside the call, with no time advanced, so a caller
    // waiting for it can go on.
    EXPECT_EQ(Code::PiggyShortcut::Open(System::Action<>([this] { ++hidden; })), Code::PiggyShortcut::Opened::None);
    EXPECT_EQ(hidden, 1);
    inventory->SetBucksBox(50);
    EXPECT_EQ(Code::PiggyShortcut::Open(System::Action<>([this] { ++hidden; })), Code::PiggyShortcut::Opened::PiggyBox);
    EXPECT_NE(Top<Code::CoinsPiggyBox>(), nullptr);
    // Still 1 from the first call: the second callback is held back while the piggy box is open.
    EXPECT_EQ(hidden, 1);
}

TEST_F(PiggyBoxesTest, AMissingTemplateEndsTheFlow) {
    // No templates remain, so both calls return null. Each still runs its callback at once, which
    // gives the 2 below without any Run.
    UseBoxes({});
    EXPECT_EQ(ShowPiggy(50), nullptr);
    EXPECT_EQ(ShowGift(0), nullptr);
    EXPECT_EQ(hidden, 2);
}

}  // namespace
