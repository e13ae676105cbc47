/*
 * Runs the ad mediation SDK against its simulator: start, loading, showing, banners and reset.
 * Requests are answered by events that fall due as frames are stepped, so the tests make a
 * request, advance simulated time and compare the lines gathered by an event log for one ad
 * format. Loads need a started SDK, which StartSdk provides, and a full-screen ad has to be loaded
 * again after a show. Failures, delays and the course of a show are scripted in the simulator
 * before the request that they affect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Player.h"
#include "kits/common/KitTimeline.h"
#include "kits/common/Outbox.h"
#include "kits/common/TailMask.h"
#include "kits/mediation/MediationSdk.h"
#include "kits/mediation/Simulator.h"
#include "runtime/Delegate.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Kits::Mediation;
using Json = nlohmann::ordered_json;

// Every event of one format as "<event> <placement>" lines, in order.
class EventLog {
public:
    // The handlers are members with initializers, so they are complete before this body subscribes
    // them.
    explicit EventLog(AdFormat format) : events_(MediationSdk::Events(format)) {
        events_.OnAdLoaded.Add(loaded_);
        events_.OnAdLoadFailed.Add(loadFailed_);
        events_.OnAdDisplayed.Add(displayed_);
        events_.OnAdDisplayFailed.Add(displayFailed_);
        events_.OnAdClicked.Add(clicked_);
        events_.OnAdHidden.Add(hidden_);
        events_.OnAdRevenuePaid.Add(revenue_);
        events_.OnAdReceivedReward.Add(reward_);
    }
    // The handlers point at this log while the SDK's events live on, so an event raised after the
    // log's end would write into a dead object. Remove needs the same delegates that were added,
    // which is why they are kept as members.
    ~EventLog() {
        events_.OnAdLoaded.Remove(loaded_);
        events_.OnAdLoadFailed.Remove(loadFailed_);
        events_.OnAdDisplayed.Remove(displayed_);
        events_.OnAdDisplayFailed.Remove(displayFailed_);
        events_.OnAdClicked.Remove(clicked_);
        events_.OnAdHidden.Remove(hidden_);
        events_.OnAdRevenuePaid.Remove(revenue_);
        events_.OnAdReceivedReward.Remove(reward_);
    }

    std::vector<std::string> lines;
    // Overwritten by each event that carries an AdInfo alone, so it ends as the revenue of the
    // latest one; failures leave it alone.
    double lastRevenue = 0;

private:
    using InfoHandler = System::Delegate<void(std::string, AdInfo)>;
    // name is kept as a pointer, so it has to be a literal. An empty placement leaves a trailing
    // space, as in "loaded ".
    InfoHandler Info(const char* name) {
        return InfoHandler([this, name](std::string, AdInfo info) {
            lines.push_back(std::string(name) + " " + info.placement);
            lastRevenue = info.revenue;
        });
    }

    AdEvents& events_;
    InfoHandler loaded_ = Info("loaded");
    System::Delegate<void(std::string, ErrorInfo)> loadFailed_{
        [this](std::string, ErrorInfo e) { lines.push_back("load failed " + e.message); }};
    InfoHandler displayed_ = Info("displayed");
    System::Delegate<void(std::string, ErrorInfo, AdInfo)> displayFailed_{
        [this](std::string, ErrorInfo e, AdInfo) { lines.push_back("display failed " + e.message); }};
    InfoHandler clicked_ = Info("clicked");
    InfoHandler hidden_ = Info("hidden");
    InfoHandler revenue_ = Info("revenue");
    InfoHandler reward_ = Info("reward");
};

class MediationSdkTest : public Testing::DataFolderFixture {
protected:
    // The ASSERT ends this helper but not the test that called it, which then runs on with an SDK
    // that has not started.
    void StartSdk() {
        MediationSdk::SetSdkKey("sdk-key-0123456789abcd");
        MediationSdk::InitializeSdk();
        StepSeconds(Simulator::kDefaultLoadDelay + 0.1);
        ASSERT_TRUE(MediationSdk::IsInitialized());
    }
    // Adding 0.5 rounds to the nearest frame: 1.1 seconds give 11.5, cut to 11 frames. Without it
    // a product just below a whole number would lose a frame.
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 10 + 0.5), 0.1f); }
};

TEST_F(MediationSdkTest, TheSdkStartsASecondAfterInitializeAndTheKeyIsWrittenMaskedToItsLastFour) {
    int started = 0;
    System::Delegate<void()> onStart([&] { ++started; });
    MediationSdk::OnSdkInitialized().Add(onStart);
    MediationSdk::SetSdkKey("sdk-key-0123456789abcd");
    MediationSdk::InitializeSdk();
    // Nine frames end just before the start and the next two pass it, so the count must change
    // between them.
    StepSeconds(0.9);
    EXPECT_EQ(started, 0);
    StepSeconds(0.2);
    EXPECT_EQ(started, 1);
    // onStart refers to a local counter, so it has to be taken off the event before the test
    // returns.
    MediationSdk::OnSdkInitialized().Remove(onStart);

    const std::vector<Json> lines = Kits::Outbox::Lines("mediation");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["sdkKey"], "****abcd");
    const std::string file = EngineTests::ReadText(Kits::Outbox::File("mediation"));
    EXPECT_EQ(file.find("0123456789"), std::string::npos) << file;
    EXPECT_NE(file.find("OnSdkInitialized"), std::string::npos);
}

TEST_F(MediationSdkTest, AStartThatNeverComesAndLoadsBeforeTheStartFail) {
    Simulator::NeverStartSdk();
    EventLog log(AdFormat::Interstitial);
    MediationSdk::SetSdkKey("key-1234");
    MediationSdk::InitializeSdk();
    // InitializeSdk was called, but the start has not happened, so the load fails instead of
    // waiting for it.
    MediationSdk::LoadInterstitial("inter");
    StepSeconds(30);
    EXPECT_FALSE(MediationSdk::IsInitialized());
    EXPECT_EQ(log.lines, std::vector<std::string>{"load failed The SDK has not been initialized"});
}

TEST_F(MediationSdkTest, TailMaskKeepsOnlyTheLastFourCharacters) {
    EXPECT_EQ(Kits::TailMask::Mask(""), "");
    // Four characters or fewer are hidden completely; from the fifth on, the last four show. The
    // stars are a fixed four and do not tell the length.
    EXPECT_EQ(Kits::TailMask::Mask("abcd"), "****");
    EXPECT_EQ(Kits::TailMask::Mask("abcde"), "****bcde");
}

struct ShowCase {
    const char* name;
    AdFormat format;
    // Its three flags are, in order, that the display fails, that the ad is clicked and that it is
    // closed early; {} leaves all of them off.
    Simulator::ShowScript script;
    // The lines after the load, which the test removes before comparing.
    std::vector<std::string> expected;
};

class MediationShowTest : public MediationSdkTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(MediationShowTest, AShownAdRunsItsScriptedCourse) {
    const ShowCase& c = GetParam();
    StartSdk();
    Simulator::SetRevenue(0.0375);
    EventLog log(c.format);
    const bool rewarded = c.format == AdFormat::Rewarded;
    rewarded ? MediationSdk::LoadRewardedAd("unit") : MediationSdk::LoadInterstitial("unit");
    StepSeconds(0.9);
    EXPECT_TRUE(log.lines.empty()) << "loads a second after the request";
    StepSeconds(0.2);
    ASSERT_TRUE(Simulator::IsLoaded(c.format, "unit"));
    // Scripted after the load and before the show, as it applies to the next show of this format.
    Simulator::ScriptNextShow(c.format, c.script);
    rewarded ? MediationSdk::ShowRewardedAd("unit", "Level") : MediationSdk::ShowInterstitial("unit", "Level");
    // Half a second beyond the play time, so that the hidden event at the end is in the log too.
    StepSeconds(Simulator::kDefaultPlayTime + 0.5);
    log.lines.erase(log.lines.begin());  // the load
    EXPECT_EQ(log.lines, c.expected);
    EXPECT_FALSE(Simulator::IsLoaded(c.format, "unit")) << "a shown ad is used up";
    // A failed display has no events after it that carry revenue. In the other cases the last one
    // is hidden, so this checks that the closing event still reports the amount.
    if (!c.script.displayFails) {
        EXPECT_DOUBLE_EQ(log.lastRevenue, 0.0375);
    }
}

// The reward comes before hidden, and closing early drops it without changing the other events. A
// click does not earn it. The case names become part of the test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Scripts, MediationShowTest,
    ::testing::Values(
        ShowCase{"InterstitialPlays", AdFormat::Interstitial, {}, {"displayed Level", "revenue Level", "hidden Level"}},
        ShowCase{"InterstitialClicked",
                 AdFormat::Interstitial,
                 {false, true, false},
                 {"displayed Level", "revenue Level", "clicked Level", "hidden Level"}},
        ShowCase{"InterstitialDisplayFails",
                 AdFormat::Interstitial,
                 {true, false, false},
                 {"display failed The ad failed to display"}},
        ShowCase{"RewardedPlaysAndRewards",
                 AdFormat::Rewarded,
                 {},
                 {"displayed Level", "revenue Level", "reward Level", "hidden Level"}},
        ShowCase{"RewardedClosedEarly",
                 AdFormat::Rewarded,
                 {false, false, true},
                 {"displayed Level", "revenue Level", "hidden Level"}},
        ShowCase{"RewardedClickedThenClosedEarly",
                 AdFormat::Rewarded,
                 {false, true, true},
                 {"displayed Level", "revenue Level", "clicked Level", "hidden Level"}}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(MediationSdkTest, ScriptedLoadFailuresAndDelaysComeBeforeTheNextLoadSucceeds) {
    StartSdk();
    EventLog log(AdFormat::Rewarded);
    // The two scripts combine: the first load is both delayed and failed, so its failure comes
    // after 3 seconds, between the checks at 2.5 and 3.5. The second fails after the usual second,
    // and the third succeeds.
    Simulator::FailNextLoads(AdFormat::Rewarded, 2, {204, "No fill", "none"});
    Simulator::DelayNextLoad(AdFormat::Rewarded, 3);
    MediationSdk::LoadRewardedAd("rv");
    StepSeconds(2.5);
    EXPECT_TRUE(log.lines.empty()) << "the delayed load is not in yet";
    StepSeconds(1);
    MediationSdk::LoadRewardedAd("rv");
    StepSeconds(1.1);
    MediationSdk::LoadRewardedAd("rv");
    StepSeconds(1.1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"load failed No fill", "load failed No fill", "loaded "}));
    // Failed loads count as requests too.
    EXPECT_EQ(Simulator::LoadRequests(AdFormat::Rewarded), 3);
}

TEST_F(MediationSdkTest, AShowOfAnAdThatIsNotLoadedFailsToDisplay) {
    StartSdk();
    EventLog log(AdFormat::Interstitial);
    MediationSdk::ShowInterstitial("never-loaded", "Pause");
    // The failure is reported through the event rather than by the call itself, so the log is read
    // after a short step.
    StepSeconds(0.2);
    EXPECT_EQ(log.lines, std::vector<std::string>{"display failed The ad is not ready"});
}

TEST_F(MediationSdkTest, ABannerLoadsOnCreationAndIsPaidWhenShown) {
    StartSdk();
    EventLog log(AdFormat::Banner);
    MediationSdk::CreateBanner("banner", BannerPosition::BottomCenter);
    // Parameters are set after the creation that starts the load, and they are kept per ad unit
    // for the simulator to read back.
    MediationSdk::SetBannerExtraParameter("banner", "adaptive_banner", "false");
    MediationSdk::SetBannerLocalExtraParameter("banner", "prebid_ad_response", Json{{"bidId", "b1"}});
    StepSeconds(1.1);
    MediationSdk::ShowBanner("banner");
    StepSeconds(0.2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded ", "displayed ", "revenue "}));
    EXPECT_TRUE(Simulator::IsBannerShowing("banner"));
    EXPECT_EQ(Simulator::ExtraParameter("banner", "adaptive_banner"), "false");
    EXPECT_EQ(Simulator::LocalExtraParameter(AdFormat::Banner, "banner", "prebid_ad_response"), (Json{{"bidId", "b1"}}));
    MediationSdk::HideBanner("banner");
    // Hiding takes effect at once, with no frame in between.
    EXPECT_FALSE(Simulator::IsBannerShowing("banner"));
}

TEST_F(MediationSdkTest, ResetDropsPendingEventsAndScripts) {
    StartSdk();
    EventLog log(AdFormat::Interstitial);
    // More failures than the test uses, so that scripts are still waiting when the reset comes.
    Simulator::FailNextLoads(AdFormat::Interstitial, 5);
    MediationSdk::LoadInterstitial("inter");
    // The load is still unanswered here. The log outlives the reset and unsubscribes afterwards,
    // so the events object it refers to must stay valid across a reset.
    Engine::Player::Reset();
    EXPECT_EQ(Kits::KitTimeline::Pending(), 0u);
    EXPECT_FALSE(MediationSdk::IsInitialized());
    // Twice the usual load time, enough for an event that survived the reset to show itself.
    StepSeconds(2);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
