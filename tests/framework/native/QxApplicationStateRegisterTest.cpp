/*
 * Checks how hiding and showing the phone's window reaches subscribers as background and
 * foreground notices. Going to the background is told at once on the Java thread, while coming
 * back waits for a frame on the main thread and is dropped if the window has been hidden again by
 * then. The tests drive the window through Phone, flush its thread, step frames and compare a text
 * log of what was heard and on which thread. The first subscription installs the hook in the
 * activity, and an engine reset makes the next one install it again.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/java/Phone.h"
#include "framework/core/native/QxActivity.h"
#include "framework/core/native/QxApplicationStateRegister.h"
#include "framework/core/scheduler/Scheduler.h"
#include "runtime/Delegate.h"
#include "runtime/MainThread.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Phone;
using Modules::General::QxActivity;
using Modules::General::QxApplicationStateRegister;

// What subscribers heard: "B" for background, "F" for foreground, with "@java" or "@main" for
// the thread it came on.
class Heard {
public:
    System::Action<bool> Subscriber() {
        // The action keeps a bare pointer to this object, so the object must stay alive for as
        // long as notices can reach it.
        return System::Action<bool>([this](bool background) {
            // Notices come from two threads, the phone's and the main one, and the test reads the
            // text as well, so each access takes the lock.
            std::lock_guard lock(mutex_);
            if (!text_.empty()) text_ += ' ';
            text_ += background ? "B" : "F";
            text_ += System::MainThread::IsCurrent() ? "@main" : "@java";
        });
    }
    std::string Text() {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    std::mutex mutex_;
    std::string text_;
};

class QxApplicationStateRegisterTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Modules::General::Scheduler::Instance();
    }

    // Plays the phone's window: 'h' hides it, 's' shows it (each delivered before the next
    // letter), '|' steps one frame; answers what the subscriber heard after each step and at
    // the end.
    std::string Play(Heard& heard, const std::string& steps) {
        std::string seen;
        for (char step : steps) {
            if (step == '|') {
                StepFrames(1);
                // Records the whole text so far and not just what the frame added, which is why
                // earlier notices repeat in later brackets.
                seen += "[" + heard.Text() + "]";
                continue;
            }
            // Any letter other than 's' hides the window.
            Phone::SetVisible(step == 's');
            Phone::Flush();
        }
        return seen;
    }
};

TEST_F(QxApplicationStateRegisterTest, SubscribersHearBackgroundAndForegroundInTurnWhateverTheFrameHolds) {
    // In "hshs|" the first hide is heard at once and the first show is only posted. The second
    // hide adds no second B because subscribers already believe the app is in the background, and
    // after the last show the frame tells a single F. With "hs|hs|" a frame falls between, so both
    // pairs are heard.
    const struct {
        const char* steps;
        const char* heard;  // after each frame
    } cases[] = {
        {"h|", "[B@java]"},
        {"h|s|", "[B@java][B@java F@main]"},
        {"hs|", "[B@java F@main]"},
        // A show overtaken by a hide within the frame is not heard: the window is hidden.
        {"hsh|", "[B@java]"},
        {"hsh|s|", "[B@java][B@java F@main]"},
        {"hshs|", "[B@java F@main]"},
        {"hs|hs|", "[B@java F@main][B@java F@main B@java F@main]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        // Visibility, the installed hook and earlier subscribers would otherwise carry over from
        // the previous case. The scheduler is fetched again after the reset, as in SetUp.
        Phone::Reset();
        Engine::Player::Reset();
        Modules::General::Scheduler::Instance();
        Heard heard;
        QxApplicationStateRegister::AddOnApplicationEnteredBackground(heard.Subscriber());
        EXPECT_EQ(Play(heard, c.steps), c.heard);
    }
}

TEST_F(QxApplicationStateRegisterTest, TheForegroundWaitsForTheNextSchedulerPass) {
    Heard heard;
    QxApplicationStateRegister::AddOnApplicationEnteredBackground(heard.Subscriber());
    Phone::SetVisible(false);
    Phone::Flush();
    EXPECT_EQ(heard.Text(), "B@java");  // at once, on the phone's thread
    Phone::SetVisible(true);
    Phone::Flush();
    // The show has been delivered on the phone's thread, yet the text is unchanged: the foreground
    // notice still waits for a frame.
    EXPECT_EQ(heard.Text(), "B@java");
    StepFrames(1);
    EXPECT_EQ(heard.Text(), "B@java F@main");
}

TEST_F(QxApplicationStateRegisterTest, TheVisibilityCallbackIsRegisteredOnceAtTheFirstSubscription) {
    Heard heard;
    // Kept in a variable so that adding and removing receive the same action; each call of
    // Subscriber wraps a new lambda.
    System::Action<bool> subscriber = heard.Subscriber();
    Phone::SetVisible(false);
    Phone::Flush();
    // Visibility changes alone install nothing; it takes a subscription.
    EXPECT_EQ(Phone::CallCount(QxActivity::METHOD_CALLBACK_CHANGE_VISIBLE_STATE), 0);
    // Brings the window back first, so that the hide after the loop is a real change.
    Phone::SetVisible(true);
    Phone::Flush();
    for (int i = 0; i < 3; ++i) {
        QxApplicationStateRegister::AddOnApplicationEnteredBackground(subscriber);
        QxApplicationStateRegister::RemoveOnApplicationEnteredBackground(subscriber);
    }
    EXPECT_EQ(Phone::CallCount(QxActivity::METHOD_CALLBACK_CHANGE_VISIBLE_STATE), 1);
    // Unsubscribed: the hook stays, nobody hears.
    Phone::SetVisible(false);
    Phone::Flush();
    StepFrames(1);
    EXPECT_EQ(heard.Text(), "");
    // With nobody subscribed, the hide leaves no work behind in the scheduler.
    EXPECT_EQ(Modules::General::Scheduler::Instance().TaskCount(), 0u);
}

TEST_F(QxApplicationStateRegisterTest, AnEngineResetRegistersAgainWithTheFreshPhone) {
    Heard before;
    QxApplicationStateRegister::AddOnApplicationEnteredBackground(before.Subscriber());
    Engine::Player::Reset();
    Phone::Reset();
    Modules::General::Scheduler::Instance();
    Heard after;
    QxApplicationStateRegister::AddOnApplicationEnteredBackground(after.Subscriber());
    // The count starts over with the fresh phone, so this 1 is the registration made by the second
    // subscription.
    EXPECT_EQ(Phone::CallCount(QxActivity::METHOD_CALLBACK_CHANGE_VISIBLE_STATE), 1);
    Phone::SetVisible(false);
    Phone::Flush();
    // Subscribers from before the reset are gone, so only the new one hears the hide.
    EXPECT_EQ(before.Text(), "");
    EXPECT_EQ(after.Text(), "B@java");
}

TEST_F(QxApplicationStateRegisterTest, AThrowingSubscriberIsLoggedAndTheOthersStillHear) {
    Heard heard;
    // Added first, so that its exception would keep the notice from the second subscriber if it
    // stopped the round.
    QxApplicationStateRegister::AddOnApplicationEnteredBackground(
        System::Action<bool>([](bool) { throw std::runtime_error("handler broke"); }));
    QxApplicationStateRegister::AddOnApplicationEnteredBackground(heard.Subscriber());
    Phone::SetVisible(false);
    Phone::Flush();
    Phone::SetVisible(true);
    Phone::Flush();
    StepFrames(1);
    EXPECT_EQ(heard.Text(), "B@java F@main");
    // The throwing subscriber is called for the background and again for the foreground, one error
    // each; failing once does not remove it.
    EXPECT_EQ(log().Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log().ContainsError("handler broke"));
}

}  // namespace
