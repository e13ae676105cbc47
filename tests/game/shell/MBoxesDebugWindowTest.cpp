/*
 * Drives the debug window that previews message boxes, and checks which box each preview opens and
 * whether it goes through the overlay. SetUp builds an environment whose boxes write to a journal,
 * installs messages and an overlay made from one config, and opens the window. A preview that uses
 * the overlay pushes a request and shows its box later, so the tests settle the overlay before
 * they read the journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/metagame/LevelCompleteBox.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"
#include "game/shell/MBoxesDebugWindow.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/UIConfig.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/UIOverlay.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingMessageBoxes.h"

namespace {

using Code::MBoxesDebugWindow;
using Testing::RecordingMessageBoxes;
using Strings = std::vector<std::string>;

class MBoxesDebugWindowTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
        // The journal is shared by all tests, so entries left by an earlier one would spoil the
        // exact comparisons.
        RecordingMessageBoxes::Journal().clear();
        Code::MessageBoxTemplates::RegisterShellBoxes();
        auto config = std::make_shared<Code::UIConfig>();
        // RegisterTemplates returns the paths of the recording boxes, and listing them in the
        // config is what lets the messages find them.
        for (const std::string& path : RecordingMessageBoxes::RegisterTemplates())
            config->messageBoxes.emplace_back(path);
        Code::Env::Create(std::make_shared<Code::GlobalConfig>());
        // A plain pointer into the environment: it must not be used once TearDown has cleared Env.
        ui = Code::Env::Instance()->UI.get();
        ui->Messages = std::make_shared<Code::UIMessages>(config);
        ui->Overlay = std::make_shared<Code::UIOverlay>(config);
        window = ui->Messages->ShowMBoxesDebugWindow();
        ASSERT_NE(window, nullptr);
        // Opening the window may itself leave entries, so the journal starts empty again for the
        // test body.
        RecordingMessageBoxes::Journal().clear();
    }
    void TearDown() override {
        Code::Env::Clear();
        Code::MessageBoxTemplates::Clear();
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }

    // Steps until the overlay has no request left (or a few seconds passed).
    void SettleOverlay() {
        // The frame limit makes a request that never closes show up as a failed check instead of
        // an endless loop.
        for (int i = 0; i < 600 && !ui->Overlay->Requests().empty(); ++i) StepFrames(1);
    }

    Code::UIManager* ui = nullptr;
    MBoxesDebugWindow* window = nullptr;
};

TEST_F(MBoxesDebugWindowTest, ALevelCompletePreviewShowsTheBoxOnceTheOverlayIsReachedAndClosesIt) {
    window->ShowLevelComplete(2, true);
    ASSERT_EQ(ui->Overlay->Requests().size(), 1u);
    EXPECT_EQ(ui->Overlay->Requests()[0]->Owner(), window);
    EXPECT_TRUE(RecordingMessageBoxes::Journal().empty()) << "shown only once the overlay is reached";
    SettleOverlay();
    EXPECT_EQ(RecordingMessageBoxes::Journal(), Strings{"LevelCompleteBox.Init visible=0"});
    auto* complete = Engine::Object::FindObjectOfType<Code::LevelCompleteBox>(true);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->starsCount, 2);
    EXPECT_EQ(complete->moneyCount, MBoxesDebugWindow::LEVEL_COMPLETE_MONEY_REWARD);
    EXPECT_EQ(complete->type, Code::LevelCompleteBoxType::Extra);
    // The request has closed while the box is still open, so the one counted after the hide is a
    // new request.
    EXPECT_TRUE(ui->Overlay->Requests().empty());

    // Its hide fades back under a request of the same colour that only closes itself.
    complete->onHide(nullptr);
    ASSERT_EQ(ui->Overlay->Requests().size(), 1u);
    EXPECT_EQ(ui->Overlay->Requests()[0]->Color(), MBoxesDebugWindow::kOverlayColor);
    SettleOverlay();
    EXPECT_TRUE(ui->Overlay->Requests().empty());
}

TEST_F(MBoxesDebugWindowTest, NoStarsShowTheResultFailBoxEvenForAnExtraLevel) {
    window->ShowLevelComplete(0, true);
    SettleOverlay();
    // No stars outweigh the extra flag: (0, true) opens the fail box, where (2, true) opened the
    // complete box with the Extra type.
    EXPECT_EQ(RecordingMessageBoxes::Journal(), Strings{"LevelResultFailBox.Init visible=0"});
}

TEST_F(MBoxesDebugWindowTest, TheSingleChestNeedsAPrizeTheNineChestsDoNot) {
    window->ShowSingleChest();  // the catalogue is empty: no prize is left
    // Without a prize the preview ends before it pushes a request, so the single journal entry
    // below belongs to the nine chests.
    EXPECT_TRUE(ui->Overlay->Requests().empty());
    window->OnNineChestsClick();
    SettleOverlay();
    EXPECT_EQ(RecordingMessageBoxes::Journal(), Strings{"ChestsBox.Init visible=0"});
}

TEST_F(MBoxesDebugWindowTest, ThePiggyGiftOpensAtOnceWithoutAnOverlay) {
    window->ShowCoinsPiggyReward();
    EXPECT_TRUE(ui->Overlay->Requests().empty());
    // Nothing is settled first: the box must already be initialised when the call returns.
    EXPECT_EQ(RecordingMessageBoxes::Journal(), Strings{"CoinsPiggyRewardBox.Init visible=0"});
}

TEST_F(MBoxesDebugWindowTest, TheButtonsRunTheirPreviews) {
    auto button = [&](const char* name) {
        return Engine::Ref<Engine::Button>(
            Engine::GameObject::Create(name, window->transform())->AddComponent<Engine::Button>());
    };
    window->buttonResult3Stars = button("3");
    window->CoinsPiggy = button("piggy");
    window->lottery = button("lottery");
    window->buttonClose = button("close");
    // Init comes after the buttons are assigned, because it connects their clicks to the previews.
    window->Init();
    RecordingMessageBoxes::Journal().clear();
    window->buttonResult3Stars->onClick.Invoke();
    // Settling after each click lets one preview finish before the next begins, which keeps the
    // journal in click order.
    SettleOverlay();
    window->CoinsPiggy->onClick.Invoke();
    SettleOverlay();
    window->lottery->onClick.Invoke();
    SettleOverlay();
    EXPECT_EQ(RecordingMessageBoxes::Journal(),
              (Strings{"LevelCompleteBox.Init visible=0", "CoinsPiggyBox.Init visible=0",
                       "LotteryBox.Init visible=0"}));
    // The reference turns false once its object is destroyed, so it can be tested after the close,
    // when the plain `window` pointer no longer may be used.
    Engine::Ref<MBoxesDebugWindow> alive(window);
    window->buttonClose->onClick.Invoke();
    EXPECT_FALSE(alive);
}

}  // namespace
