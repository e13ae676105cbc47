/*
 * Drives the rewarded video request controller frame by frame against a fake advertising manager.
 * Ask hands ShowVideo three callbacks that append tagged lines to the journal, so a test can check
 * both the order of the answers and which request got them. The fake is registered as the manager
 * service in SetUp, and a test changes its availability or holds its shows to steer the outcome.
 * Time moves only when a test steps frames, at 60 to the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "runtime/TimeSpan.h"
#include "services/ads_analytics/RequestVideoShowController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAdvertisingManager.h"

namespace {

using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingManager;
using Result = Modules::General::Abstraction::AdActionResultType;

class RequestVideoShowControllerTest : public Testing::EngineFixture {
protected:
    // The service registry is global, so it is emptied before the fake goes in and again in
    // TearDown. Video starts unavailable, which makes a request wait unless the test says
    // otherwise.
    void SetUp() override {
        EngineFixture::SetUp();
        Modules::General::Services::Reset();
        ads = std::make_shared<Testing::FakeAdvertisingManager>();
        ads->SetAvailable(AdModule::RewardedVideo, false);
        Modules::General::Services::CreateServiceSingleton<IAdvertisingManager, Testing::FakeAdvertisingManager>(ads);
    }
    void TearDown() override {
        Modules::General::Services::Reset();
        EngineFixture::TearDown();
    }
    // Starts a request whose callbacks write into `journal` with the tag.
    void Ask(const std::string& tag, const std::string& placement = "single_chest") {
        RequestVideoShowController::Instance()->ShowVideo(
            System::Action<>([this, tag] { journal.push_back(tag + " start"); }),
            System::Action<>([this, tag] { journal.push_back(tag + " cancel"); }),
            System::Action<Result>([this, tag](Result r) { journal.push_back(tag + " " + ToString(r)); }), placement);
    }
    bool Active() { return RequestVideoShowController::Instance()->gameObject()->activeSelf(); }
    void Wait(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.5 s gives 90.5, cut to 90 frames.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        StepFrames(frames);
    }

    std::shared_ptr<Testing::FakeAdvertisingManager> ads;
    std::vector<std::string> journal;
};

TEST_F(RequestVideoShowControllerTest, AVideoThatBecomesAvailableWithinTwoSecondsIsAskedFor) {
    Ask("a");
    EXPECT_TRUE(Active());
    Wait(1.5);
    EXPECT_TRUE(journal.empty());
    ads->SetAvailable(AdModule::RewardedVideo, true);
    // One frame is enough for both lines, because the fake answers a show at once unless HoldShows
    // is on.
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a start", "a Success"}));
    EXPECT_EQ(ads->ShowRequests().size(), 1u);
    EXPECT_FALSE(Active());
}

TEST_F(RequestVideoShowControllerTest, NoVideoWithinTwoSecondsCancelsOnceThenAnswersNoInternet) {
    Ask("a");
    // 119 frames are about 1.98 s and the next two reach about 2.02 s, so the test does not depend
    // on how frame 120 itself rounds.
    StepFrames(119);
    EXPECT_TRUE(journal.empty()) << "still within two seconds";
    StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a cancel", "a NoInternet"}));
    EXPECT_FALSE(Active());
    StepFrames(200);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(ads->ShowRequests().empty());
}

TEST_F(RequestVideoShowControllerTest, ACancelRightAfterTheControllerIsMadeRunsNothing) {
    // No request has been made yet, so the cancel must cope with having no callbacks and still
    // leave the object inactive.
    RequestVideoShowController::Instance()->CancelRequest();
    EXPECT_FALSE(Active());
    StepFrames(200);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RequestVideoShowControllerTest, EachResultGoesToTheRequestThatAskedForItAndNoneAfterItsCancel) {
    ads->SetAvailable(AdModule::RewardedVideo, true);
    // Held shows let b be asked for while a is still unanswered, so two shows are pending
    // together.
    ads->HoldShows(true);
    Ask("a");
    StepFrames(1);
    Ask("b");
    StepFrames(1);
    ASSERT_EQ(ads->PendingShowCount(), 2u);
    ads->FinishPendingShow(Result::Success);
    EXPECT_EQ(journal, (std::vector<std::string>{"a start", "b start", "a Success"}));
    // The cancel reaches b, the latest request. a already has its answer and gets no cancel line.
    RequestVideoShowController::Instance()->CancelRequest();
    ads->FinishPendingShow(Result::Skip);
    EXPECT_EQ(journal, (std::vector<std::string>{"a start", "b start", "a Success", "b cancel"}))
        << "b was cancelled: its late result goes nowhere";
}

}  // namespace
