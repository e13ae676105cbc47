/*
 * Takes a chest box from opening to close, once by the free button and once for each result of a
 * rewarded video, and checks what is shown, which prize reaches the context and how often the
 * close action runs. Show opens the box through the messages and keeps it in `box`, which tests
 * false once the box is gone. Run moves time on in seconds, so a delay is checked by stopping
 * short of it and then passing it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/metagame/PrizeBoxTemplates.h"
#include "game/metagame/SingleChestBox.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/Inventory.h"
#include "game/shell/VideoButton.h"
#include "tests/game/metagame/PrizeBoxFixture.h"

namespace {

using AdModule = Modules::General::Abstraction::AdModule;
using Result = Modules::General::Abstraction::AdActionResultType;
using Strings = std::vector<std::string>;

class SingleChestBoxTest : public Testing::PrizeBoxFixture {
protected:
    void SetUp() override {
        PrizeBoxFixture::SetUp();
        UseBoxes({Code::PrizeBoxTemplates::kSingleChest});
        // A key left in the prefs would make the first chest of a test count as a later one and
        // hide its bubble.
        Engine::Prefs::DeleteKey(Code::SingleChestBox::kBubbleKey);
    }
    // Returns null, and leaves `box` empty, when no box can be made. `closed` adds up over all the
    // boxes a test shows.
    Code::SingleChestBox* Show(bool isFree) {
        auto* made = env->UI->Messages->ShowSingleChest(Prize("choco"), context, isFree, System::Action<>([this] { ++closed; }));
        box = Engine::Ref<Code::SingleChestBox>(made);
        return made;
    }

    Engine::Ref<Code::SingleChestBox> box;
    int closed = 0;
};

// The first chest shows its prize on the bubble plate and stores the key; later chests do not.
TEST_F(SingleChestBoxTest, OnlyTheFirstChestShowsTheBubble) {
    Show(true);
    EXPECT_TRUE(box->bubblePlate->activeSelf());
    EXPECT_TRUE(Engine::Prefs::HasKey(Code::SingleChestBox::kBubbleKey));
    box->ForcedCloseWithoutCallbacks();
    Run(0.1f);
    Show(true);
    EXPECT_FALSE(box->bubblePlate->activeSelf());
}

// The free chest: its own button, no no-thanks; after 1 s the prize is revealed, applied and
// reported; get closes the box once.
TEST_F(SingleChestBoxTest, TheFreeChestOpensAndTheGetCloses) {
    Show(true);
    EXPECT_TRUE(box->_freeOpenButton->gameObject()->activeSelf());
    EXPECT_FALSE(box->_openForAd->gameObject()->activeSelf());
    EXPECT_FALSE(box->_noThanks->gameObject()->activeSelf());
    EXPECT_EQ(Events("open_window"), Strings{"open_window single_chest"});
    Tap(box->_freeOpenButton);
    // 0.9 s stops short of the 1 s reveal, and the 0.2 s further down passes it at 1.1 s.
    Run(0.9f);
    EXPECT_FALSE(box->_rewardPanel->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(box->_rewardPanel->activeSelf());
    EXPECT_EQ(Events("open_lootbox"), Strings{"open_lootbox single/1 choco"});
    ASSERT_NE(context->LastItemReceived, nullptr);
    EXPECT_EQ(context->LastItemReceived->Name, "choco");
    Tap(box->_get);
    // The second tap comes before any time has run, so it reaches a box that is already closing
    // and must not call the close action again.
    Tap(box->_get);
    Run(2.0f);
    EXPECT_FALSE(box);
    EXPECT_EQ(closed, 1);
}

// For a video: the no-thanks comes after its delay; any failed video closes the box without the
// prize (NoInternet after its info box).
TEST_F(SingleChestBoxTest, AVideoOpensTheChestAndAFailedOneLosesIt) {
    struct Case {
        const char* name;
        Result result;
        bool opens;
    };
    for (const Case& c : std::vector<Case>{{"success", Result::Success, true},
                                           {"error", Result::Error, false},
                                           {"skip", Result::Skip, false},
                                           {"no internet", Result::NoInternet, false}}) {
        SCOPED_TRACE(c.name);
        Show(false);
        EXPECT_TRUE(box->_openForAd->gameObject()->activeSelf());
        EXPECT_FALSE(box->_noThanks->gameObject()->activeSelf());
        Run(1.1f);
        EXPECT_TRUE(box->_noThanks->gameObject()->activeSelf());
        // The result has to be in place before the click that asks for the video.
        ads->SetShowResult(AdModule::RewardedVideo, c.result);
        box->OnVideoClick();
        // Without internet the box stays open behind its info box, and the flow goes on only after
        // that one is closed.
        if (c.result == Result::NoInternet) {
            Run(1.0f);
            ASSERT_EQ(InfoBoxes(), 1);
            EXPECT_TRUE(box);
            for (auto* info : env->UI->Messages->Stack())
                if (dynamic_cast<Code::InfoBox*>(info) != nullptr) info->Close();
        }
        Run(2.0f);
        EXPECT_EQ(box && box->_rewardPanel->activeSelf(), c.opens);
        EXPECT_EQ(context->LastItemReceived != nullptr, c.opens);
        EXPECT_EQ(!box, !c.opens);
        // Only the success case still has a box here. Closing it without callbacks keeps it out of
        // `closed`, so the 3 at the end are the three failed videos.
        if (box) box->ForcedCloseWithoutCallbacks();
        Run(0.1f);
        // The next case reads null as a lost prize, so the prize of this one must not remain.
        context->LastItemReceived = nullptr;
    }
    EXPECT_EQ(closed, 3);
}

TEST_F(SingleChestBoxTest, AMissingTemplateEndsTheFlow) {
    UseBoxes({});
    // There is no box to close, yet the action still runs, so the caller is not left waiting.
    EXPECT_EQ(Show(true), nullptr);
    EXPECT_EQ(closed, 1);
}

}  // namespace
