/*
 * Drives the box shown when a level is failed, and the result box, through the fixture's message
 * service. Time is advanced by hand, and the fake ad manager either answers a video at once or
 * holds it until the test finishes it. The callbacks given to the fail box write "continue" or
 * "abort" into the fixture's journal, so a test can check both which one ran and how often. Weak
 * references tell whether a box still exists after its close. The last fixture registers no
 * templates and checks which callback each request then falls back to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/metagame/LevelFailedBox.h"
#include "game/metagame/LevelResultFailBox.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/Env.h"
#include "game/shell/MetagameRoomContext.h"
#include "tests/game/metagame/BoxFixture.h"

namespace {

using Result = Modules::General::Abstraction::AdActionResultType;
using Strings = std::vector<std::string>;

class LevelFailedBoxTest : public Testing::BoxFixture {
protected:
    void SetUp() override {
        BoxFixture::SetUp();
        UseBoxes({Code::MetagameBoxTemplates::kLevelFailed, Code::MetagameBoxTemplates::kLevelResultFail});
    }
    // Both callbacks capture the fixture and only append to its journal, so they may still run
    // after the box itself is gone.
    Code::LevelFailedBox* MakeBox() {
        return env->UI->Messages->ShowLevelFail(10, 20, System::Action<>([this] { journal.push_back("continue"); }),
                                                System::Action<>([this] { journal.push_back("abort"); }));
    }
    // Finds the sprite on display by comparing it with the box's own list, which ties the result
    // to the list order. Returns -1 when the image shows none of them.
    static int SpriteShown(const Code::LevelFailedBox* box) {
        for (int i = 0; i < static_cast<int>(box->counterSprites.size()); ++i)
            if (box->counterImage->sprite == box->counterSprites[i]) return i;
        return -1;
    }
    // Filters the journal down to the two outcomes and keeps their order and repeats, so a
    // callback that ran twice shows up as two entries.
    Strings Choices() const {
        Strings choices;
        for (const auto& step : journal)
            if (step == "continue" || step == "abort") choices.push_back(step);
        return choices;
    }
};

// Five sprites: five seconds of scaled time, sprite 4 first and sprite 0 during the last second;
// at 0 the level aborts once and the close reports lose/close.
TEST_F(LevelFailedBoxTest, TheCountdownShowsEachSpriteForASecondThenAbortsOnce) {
    Engine::Ref<Code::LevelFailedBox> box(MakeBox());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->counterSprites.size(), 5u);
    EXPECT_FALSE(box->noThanksButton->gameObject()->activeSelf());
    // 4.9 s remain, which is still inside the fifth second, hence index 4. One more second leaves
    // 3.9 s and index 3.
    Run(0.1f);
    EXPECT_EQ(SpriteShown(box.Get()), 4);
    Run(1.0f);
    EXPECT_EQ(SpriteShown(box.Get()), 3);
    Run(3.0f);  // 0.9 s left
    EXPECT_EQ(SpriteShown(box.Get()), 0);
    EXPECT_TRUE(Choices().empty());
    // The remaining 0.9 s run out within this second, so the abort and the close both fall inside
    // it.
    Run(1.0f);
    EXPECT_EQ(Choices(), Strings{"abort"});
    EXPECT_FALSE(box);
    EXPECT_EQ(Events("result_window"), Strings{"result_window lose/close 0"});
    // Another second after the close proves that the abort is not repeated.
    Run(1.0f);
    EXPECT_EQ(Choices(), Strings{"abort"});
}

// The continue video: Success continues (and counts a continue), NoInternet shows the info box
// whose close aborts, any other answer aborts; every close reports lose/close.
TEST_F(LevelFailedBoxTest, TheContinueVideosAnswerDecidesTheLevel) {
    // The expected state right after the tap. Empty choices for NoInternet mean that the decision
    // is still open while the info box is up.
    struct Case {
        Result result;
        Strings choices;
        int continues;
        int infoBoxes;
    };
    const std::vector<Case> cases = {
        {Result::Success, {"continue"}, 1, 0},
        {Result::NoInternet, {}, 0, 1},
        {Result::Error, {"abort"}, 0, 0},
        {Result::NotAvailable, {"abort"}, 0, 0},
        {Result::Skip, {"abort"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // All cases share one fixture, so the journal, the events and the static continue counter
        // have to be emptied or the counts would add up from case to case.
        journal.clear();
        events.clear();
        Code::Env::continues = 0;
        ads->SetShowResult(Modules::General::Abstraction::AdModule::RewardedVideo, c.result);
        Engine::Ref<Code::LevelFailedBox> box(MakeBox());
        // Leaves 4.5 s on the countdown, so the tap comes well before the abort at zero.
        Run(0.5f);
        Testing::BoxFixture::Tap(box->continueButton);
        EXPECT_EQ(Choices(), c.choices);
        EXPECT_EQ(Code::Env::continues, c.continues);
        EXPECT_EQ(InfoBoxes(), c.infoBoxes);
        if (c.infoBoxes > 0) {
            EXPECT_TRUE(box);
            // Longer than the 4.5 s that were left: a countdown still running behind the info box
            // would abort here.
            Run(6.0f);  // the countdown stopped for good
            EXPECT_TRUE(Choices().empty());
            // The info box is at the front of the stack. Closing it delivers the abort, and the
            // next cases rely on it being gone because they expect no info box.
            env->UI->Messages->Stack().front()->Close();
            EXPECT_EQ(Choices(), Strings{"abort"});
        }
        EXPECT_FALSE(box);
        EXPECT_EQ(Events("result_window"), Strings{"result_window lose/close 0"});
        StepFrames(1);
    }
    // The list of shows is not cleared in the loop, so five entries mean exactly one video request
    // for each case.
    EXPECT_EQ(Shows(), Strings(5, "fail_continue"));
}

// Checks the race between the countdown and a pending video: once the tap is accepted, only the
// video's answer may decide the level.
TEST_F(LevelFailedBoxTest, AContinueAtTheLastMomentLeavesTheDecisionToTheVideo) {
    ads->HoldShows(true);
    Engine::Ref<Code::LevelFailedBox> box(MakeBox());
    // 99 steps of 0.05 s make 4.95 s of the five. The assertion below makes sure the countdown has
    // not expired before the tap.
    StepFrames(99, 0.05f);  // 0.05 s left
    ASSERT_GT(box->CurrentTimer(), 0.0f);
    Testing::BoxFixture::Tap(box->continueButton);
    // The second tap must not ask for another video, which the pending count of 1 confirms further
    // down.
    Testing::BoxFixture::Tap(box->continueButton);
    EXPECT_FALSE(box->IsTimerEnabled());
    // Far more than the 0.05 s left, so a timer that was not stopped would have aborted by now.
    Run(3.0f);
    EXPECT_TRUE(Choices().empty());
    EXPECT_EQ(ads->PendingShowCount(), 1u);
    ads->FinishPendingShow(Result::Success);
    EXPECT_EQ(Choices(), Strings{"continue"});
    EXPECT_EQ(Code::Env::continues, 1);
}

// Covers a video that outlives its box: the late Success must neither run a callback nor count a
// continue.
TEST_F(LevelFailedBoxTest, AnAnswerAfterTheBoxIsGoneDoesNothing) {
    ads->HoldShows(true);
    Engine::Ref<Code::LevelFailedBox> box(MakeBox());
    Testing::BoxFixture::Tap(box->continueButton);
    box->ForcedCloseWithoutCallbacks();
    // Gives the closed box a frame to go away before the held answer arrives.
    StepFrames(1);
    ads->FinishPendingShow(Result::Success);
    EXPECT_TRUE(Choices().empty());
    EXPECT_EQ(Code::Env::continues, 0);
}

class LevelResultFailBoxTest : public Testing::BoxFixture {
protected:
    void SetUp() override {
        BoxFixture::SetUp();
        UseBoxes({Code::MetagameBoxTemplates::kLevelResultFail});
    }
};

// The box reports win/close as soon as OK is tapped, before the "AfterResult" answer, and closes
// (then runs its callback once) only when the overlay is reached.
TEST_F(LevelResultFailBoxTest, OkReportsAtOnceThenClosesThroughTheOverlayAfterTheAd) {
    ads->HoldShows(true);
    Strings closed;
    auto* box = env->UI->Messages->ShowLevelResultFailBox(System::Action<>([&closed] { closed.push_back("closed"); }));
    ASSERT_NE(box, nullptr);
    // The weak reference turns false once the box is destroyed, which the raw pointer cannot show.
    Engine::Ref<Code::LevelResultFailBox> ref(box);
    StepFrames(1);
    // The first ad is requested by opening the box, without a tap, and has to be answered before
    // the steps that follow.
    EXPECT_EQ(Shows(), Strings{"BeforeResult"});
    EXPECT_EQ(ref->totalScoreTextValue->text(), "0");
    ads->FinishPendingShow(Result::Success);

    Tap(ref->okButton);
    // A repeated tap adds neither a second "AfterResult" show nor a second report.
    Tap(ref->okButton);
    EXPECT_EQ(Shows(), (Strings{"BeforeResult", "AfterResult"}));
    EXPECT_EQ(Events("result_window"), Strings{"result_window win/close 0"});
    // With the ad still unanswered, waiting alone does not close the box.
    Run(2.0f);
    EXPECT_TRUE(ref);
    // Even an unsuccessful answer lets the close go on. The box is still there directly afterwards
    // because the overlay needs time to cover it.
    ads->FinishPendingShow(Result::NotAvailable);
    EXPECT_TRUE(ref);
    Run(2.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(closed, Strings{"closed"});
    // The overlay request made for the close must be released, or the overlay would stay up.
    EXPECT_TRUE(env->UI->Overlay->Requests().empty());
    EXPECT_EQ(Events("result_window").size(), 1u);
}

}  // namespace

namespace {

class MissingBoxesTest : public Testing::BoxFixture {};

// Without their templates the boxes are logged and their callers go on at once.
TEST_F(MissingBoxesTest, AMissingResultBoxRunsItsCallersCallbackAtOnce) {
    UseBoxes({});
    Strings ran;
    // Takes the text by value and the list by reference, so each action can record its own name in
    // the shared list.
    auto note = [&ran](const char* what) { return System::Action<>([&ran, what] { ran.push_back(what); }); };
    EXPECT_EQ(env->UI->Messages->ShowLevelFail(1, 2, note("continue"), note("abort")), nullptr);
    EXPECT_EQ(env->UI->Messages->ShowLevelResultFailBox(note("closed")), nullptr);
    EXPECT_EQ(env->UI->Messages->ShowContentReceive(Code::ContentItemInfo{}, note("got")), nullptr);
    EXPECT_EQ(env->UI->Messages->ShowLevelCompletion(
                  1, 5, nullptr, Code::LevelCompleteBoxType::Default,
                  System::Action<std::shared_ptr<Code::MetagameRoomContext>>(
                      [&ran](std::shared_ptr<Code::MetagameRoomContext>) { ran.push_back("hidden"); })),
              nullptr);
    // The order follows the calls above. For the failed level it is the abort that runs, never the
    // continue, so a missing box cannot hand out a free continue.
    EXPECT_EQ(ran, (Strings{"abort", "closed", "got", "hidden"}));
    EXPECT_TRUE(log().ContainsError("LevelFailedBox"));
}

}  // namespace
