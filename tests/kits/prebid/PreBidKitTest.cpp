/*
 * Checks that bid requests are answered later, as frames are stepped, with a bid or an error. The
 * simulator scripts failures or silence for upcoming requests, so those calls must come before the
 * Load they are meant for. Answers from both callbacks are gathered as text in one fixture list,
 * which shows their order and number. The outbox is read back to check masking and the count of
 * recorded calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kits/common/Outbox.h"
#include "kits/prebid/BidRequest.h"
#include "kits/prebid/PreBid.h"
#include "kits/prebid/Simulator.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Kits::PreBid;

class PreBidKitTest : public Testing::DataFolderFixture {
protected:
    // "bid <slot>" or "error <message>" per answer.
    std::vector<std::string> answers;

    void Load(const std::shared_ptr<BidRequest>& request) {
        // Both callbacks capture the fixture, so it has to outlive the frames in which they may
        // run.
        request->Load([this](const BidResponse& r) { answers.push_back("bid " + r.slotId); },
                      [this](const BidError& e) { answers.push_back("error " + e.message); });
    }
};

TEST_F(PreBidKitTest, RequestsAreAnsweredOnceOnTheFrameClockWithABidOrTheScriptedError) {
    PreBid::Initialize("app-id-000042");
    // One failure is scripted, so it is used up by the interstitial and the video request after it
    // gets a bid.
    Simulator::FailNextRequests(1, {3, "No bid"});
    Load(BidRequest::Interstitial("inter-slot"));
    Load(BidRequest::Video(320, 480, "video-slot"));
    Load(BidRequest::Banner(320, 50, ""));
    EXPECT_TRUE(answers.empty()) << "answers come on a later frame";
    StepFrames(1, 0.05f);
    EXPECT_TRUE(answers.empty());
    // Three frames of 0.05 s have now passed since the loads, and the answers arrive in the order
    // of the requests.
    StepFrames(2, 0.05f);
    EXPECT_EQ(answers, (std::vector<std::string>{"error No bid", "bid video-slot", "error No slot id"}));
    // Twenty further frames would reveal a second answer to a request; the count has to stay at
    // three.
    StepFrames(20, 0.05f);
    EXPECT_EQ(answers.size(), 3u);
    const std::string file = EngineTests::ReadText(Kits::Outbox::File("prebid"));
    EXPECT_EQ(file.find("app-id-000042"), std::string::npos);
    // The app id is masked down to its last four characters before it is written.
    EXPECT_NE(file.find("****0042"), std::string::npos);
}

TEST_F(PreBidKitTest, ADestroyedFetchIsNeverAnsweredAndUnstartedOrSilentRequestsAreHandled) {
    auto before = BidRequest::Banner(320, 50, "banner-slot");
    Load(before);
    // A load before Initialize is still answered through the error callback, on a later frame.
    StepFrames(3, 0.05f);
    EXPECT_EQ(answers, std::vector<std::string>{"error The pre-bid kit has not been initialized"});

    answers.clear();
    PreBid::Initialize("app");
    auto banner = BidRequest::Banner(320, 50, "banner-slot");
    Load(banner);
    banner->DestroyFetch();
    // Set after the banner was loaded, so the silence falls on the interstitial. The banner stays
    // unanswered because its fetch was destroyed before a frame ran.
    Simulator::NeverAnswerNextRequests(1);
    Load(BidRequest::Interstitial("inter-slot"));
    StepFrames(10, 0.05f);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Simulator::DestroyedFetches(), 1);
    // The banner loaded before Initialize counts too, which makes two.
    EXPECT_EQ(Simulator::Requests(BidRequest::Kind::Banner), 2);
}

TEST_F(PreBidKitTest, SettingsCallsAreKept) {
    PreBid::EnableTestMode(true);
    PreBid::EnableLogging(true);
    PreBid::SetMediationNetwork("mediation");
    PreBid::SetConsentStatus(ConsentStatus::ExplicitNo);
    EXPECT_TRUE(Simulator::TestMode());
    EXPECT_TRUE(Simulator::Logging());
    EXPECT_EQ(Simulator::MediationNetwork(), "mediation");
    EXPECT_EQ(Simulator::Consent(), ConsentStatus::ExplicitNo);
    EXPECT_EQ(Kits::Outbox::Lines("prebid").size(), 4u);
}

}  // namespace
