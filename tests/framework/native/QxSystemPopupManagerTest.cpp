/*
 * Follows native popups from the show call to the button's action. The manager refuses work until
 * it is initialized; then it keeps each action waiting until the phone reports the press, and runs
 * it on the main thread in a frame. Answering a popup also drops the action of the button that was
 * not pressed, so no callback stays behind. The tests read what the phone displays, press through
 * a shared helper and watch the count of waiting callbacks. The last test goes through the
 * service, which initializes the manager itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/java/Phone.h"
#include "framework/core/native/QxSystemPopupManager.h"
#include "framework/core/native/SystemPopupService.h"
#include "framework/core/scheduler/Scheduler.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Phone;
using Modules::General::QxSystemPopupManager;
using Modules::General::SystemPopupService;

class QxSystemPopupManagerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Modules::General::Scheduler::Instance();
    }

    // Presses a button on the phone and lets the next frame run.
    void Press(int index) {
        // A fatal assertion leaves only this helper, not the calling test, so the checks after a
        // failed press still run.
        ASSERT_TRUE(Phone::PressPopupButton(index));
        // The flush lets the report of the press arrive from the phone's thread; only then can the
        // frame below run the action.
        Phone::Flush();
        StepFrames(1);
    }
};

TEST_F(QxSystemPopupManagerTest, EveryPopupBeforeInitializeIsRefused) {
    // Wrapping each call in a function lets one loop put all four entry points through the same
    // check.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"without buttons", [] { QxSystemPopupManager::ShowPopupWithoutButtons("t", "m"); }},
        {"hide", [] { QxSystemPopupManager::HidePopupWithoutButtons(); }},
        {"one button", [] { QxSystemPopupManager::ShowPopUp("t", "m", "ok", {}); }},
        {"two buttons", [] { QxSystemPopupManager::ShowPopUpWithTwoButtons("t", "m", "a", "b", {}, {}, false, true); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            operation();
            // A non-fatal failure, so the remaining operations are still tried.
            ADD_FAILURE() << "no error";
        } catch (const System::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), QxSystemPopupManager::NoSystemPopupManagerText);
        }
    }
    // The refused calls must not have opened anything on the phone before they threw.
    EXPECT_FALSE(Phone::ShownPopup());
}

TEST_F(QxSystemPopupManagerTest, APopupWithoutButtonsSendsNullTextsAsEmptyAndCanBeDismissed) {
    QxSystemPopupManager::Initialize();
    QxSystemPopupManager::ShowPopupWithoutButtons(nullptr, "Loading");
    auto popup = Phone::ShownPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title, "");
    EXPECT_EQ(popup->message, "Loading");
    // The button slots exist even in this kind of popup, but none of them is filled.
    for (const auto& button : popup->buttons) EXPECT_FALSE(button);
    // Hiding only logs a warning and leaves the popup on the screen. The dismissal below succeeds
    // because there is still a popup to dismiss.
    QxSystemPopupManager::HidePopupWithoutButtons();
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "cannot hide"));
    EXPECT_TRUE(Phone::DismissPopup());
}

TEST_F(QxSystemPopupManagerTest, AOneButtonPopupAnswersItsCallbackOnceOnTheMainThread) {
    QxSystemPopupManager::Initialize();
    // One entry for each run, so the same list shows both how often the action ran and whether it
    // was on the main thread.
    std::vector<bool> ranOnMain;
    QxSystemPopupManager::ShowPopUp("Offline", "No network", "OK",
                                    System::Action<>([&] { ranOnMain.push_back(System::MainThread::IsCurrent()); }));
    auto popup = Phone::ShownPopup();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->cancelable);
    EXPECT_EQ(popup->labels[0], "OK");
    EXPECT_EQ(QxSystemPopupManager::WaitingCallbacks(), 1u);
    Press(0);
    EXPECT_EQ(ranOnMain, std::vector<bool>{true});
    EXPECT_EQ(QxSystemPopupManager::WaitingCallbacks(), 0u);
    // More frames after the answer would expose an action left in the scheduler.
    StepFrames(2);
    EXPECT_EQ(ranOnMain.size(), 1u);
}

TEST_F(QxSystemPopupManagerTest, OfTwoButtonsOnlyThePressedOneRunsAndTheOtherIsForgotten) {
    // The second round also shows that Initialize may be called again and that the first popup
    // leaves nothing that disturbs the next.
    for (int pressed : {0, 1}) {  // positive slot: the second button; negative: the first
        SCOPED_TRACE(pressed);
        QxSystemPopupManager::Initialize();
        std::vector<std::string> ran;
        // Labels and actions are given in the same order, "Stay" first, but the phone numbers its
        // slots the other way round: slot 0 holds "Leave" and slot 1 "Stay".
        QxSystemPopupManager::ShowPopUpWithTwoButtons("Leave?", "Progress is kept", "Stay", "Leave",
                                                      System::Action<>([&] { ran.push_back("Stay"); }),
                                                      System::Action<>([&] { ran.push_back("Leave"); }), false, true);
        auto popup = Phone::ShownPopup();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->labels[0], "Leave");
        EXPECT_EQ(popup->labels[1], "Stay");
        EXPECT_TRUE(popup->boldAcceptButton);
        Press(pressed);
        // Pressing 0 must run "Leave" and pressing 1 "Stay", so an action tied to the wrong slot
        // would show here.
        EXPECT_EQ(ran, std::vector<std::string>{pressed == 0 ? "Leave" : "Stay"});
        // Two actions were stored and one ran; zero means the other was dropped with it.
        EXPECT_EQ(QxSystemPopupManager::WaitingCallbacks(), 0u);
    }
}

TEST_F(QxSystemPopupManagerTest, AKeyReportedByTheNativeSideRunsOnceAndUnknownKeysDoNothing) {
    QxSystemPopupManager::Initialize();
    int runs = 0;
    QxSystemPopupManager::ShowPopUp("t", "m", "ok", System::Action<>([&] { ++runs; }));
    QxSystemPopupManager::PopUpManagerCallback("");
    QxSystemPopupManager::PopUpManagerCallback("00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(runs, 0);
    // The action is still waiting after both reports, so the real press can find it.
    EXPECT_EQ(QxSystemPopupManager::WaitingCallbacks(), 1u);
    Press(0);
    EXPECT_EQ(runs, 1);
}

TEST_F(QxSystemPopupManagerTest, AThrowingButtonActionIsLogged) {
    QxSystemPopupManager::Initialize();
    // The action throws during the frame that Press steps. The exception ends in the log and does
    // not reach the test.
    QxSystemPopupManager::ShowPopUp("t", "m", "ok", System::Action<>([] { throw std::runtime_error("button broke"); }));
    Press(0);
    EXPECT_TRUE(log().ContainsError("button broke"));
}

TEST_F(QxSystemPopupManagerTest, TheServiceInitializesTheManagerAndBoldsTheSecondButton) {
    auto service = std::make_shared<SystemPopupService>();
    int completed = 0;
    service->InitializeService(nullptr, System::Action<>([&] { ++completed; }), {});
    // Completion is reported before InitializeService returns, with no frame stepped.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(QxSystemPopupManager::IsInitialized());
    // Empty actions are accepted for both buttons.
    service->ShowPopUpWithTwoButtons("t", "m", "a", "b", {}, {}, true);
    auto popup = Phone::ShownPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->boldAcceptButton);
    // A reset forgets the initialization.
    Engine::Player::Reset();
    EXPECT_FALSE(QxSystemPopupManager::IsInitialized());
}

}  // namespace
