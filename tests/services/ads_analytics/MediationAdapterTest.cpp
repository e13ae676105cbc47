/*
 * Exercises the mediation service and its banner, interstitial and rewarded modules over the
 * simulated mediation and bidding kits. The fixture starts both kits, and Started() builds a
 * service and steps frames until its first ads are loaded. Tests then script the next loads or
 * shows, attach a ModuleEvents recorder, advance time frame by frame and compare the recorded
 * lines. Time moves only when frames are stepped, so the length of each step decides which loads,
 * retries and closes have happened when a check runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "kits/common/Outbox.h"
#include "kits/mediation/MediationSdk.h"
#include "kits/mediation/Simulator.h"
#include "kits/prebid/PreBid.h"
#include "kits/prebid/Simulator.h"
#include "runtime/Delegate.h"
#include "services/ads_analytics/EventDataContainer.h"
#include "services/ads_analytics/MediationAdvertisingServiceImplementor.h"
#include "services/ads_analytics/MediationBannerModuleImplementor.h"
#include "services/ads_analytics/MediationInterstitialModuleImplementor.h"
#include "services/ads_analytics/MediationRewardedAdModuleImplementor.h"
#include "services/ads_analytics/MediationUtils.h"
#include "services/ads_analytics/PreBidSettings.h"
#include "services/ads_analytics/QxMediationSettings.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Modules::Advertising;
using Kits::Mediation::AdFormat;
using Kits::Mediation::MediationSdk;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingService;
using Modules::General::Abstraction::ObjectMap;
using Json = nlohmann::ordered_json;
namespace MediationKit = Kits::Mediation;
namespace PreBidKit = Kits::PreBid;

// The three unit ids differ, so an event or kit call shows which ad unit it was made for. The
// enabled switches keep their defaults.
std::shared_ptr<QxMediationSettings> Settings() {
    auto settings = std::make_shared<QxMediationSettings>();
    settings->SdkKey = "sdk-key-for-tests-7f3a";
    settings->BannerId = "banner-unit";
    settings->InterstitialId = "inter-unit";
    settings->RewardedId = "rewarded-unit";
    return settings;
}

// Slot ids are unlike the unit ids in Settings, so a test can tell which of the two was put into a
// bid request.
std::shared_ptr<PreBidSettings> BidSettings() {
    auto settings = std::make_shared<PreBidSettings>();
    settings->AppId = "prebid-app";
    settings->BannerSlotId = "banner-slot";
    settings->InterstitialSlotId = "inter-slot";
    settings->RewardedVideoSlotId = "video-slot";
    return settings;
}

// The hide, show, respond and request events of one module, one line each.
class ModuleEvents {
public:
    // The handlers are member initializers and so exist before this body adds them. They capture
    // this, so a recorder has to stay where it was built and must not be copied or moved.
    explicit ModuleEvents(IEventAds& module) : module_(module) {
        module.OnAdHide().Add(hide_);
        module.OnAdShow().Add(show_);
        module.OnAdRespond().Add(respond_);
        module.OnAdRequested().Add(requested_);
        module.OnAdStarted().Add(started_);
    }
    // Modules outlive their recorders in these tests, and several recorders can follow each other
    // on one module. Without the removal a later event would write into a destroyed recorder.
    ~ModuleEvents() {
        module_.OnAdHide().Remove(hide_);
        module_.OnAdShow().Remove(show_);
        module_.OnAdRespond().Remove(respond_);
        module_.OnAdRequested().Remove(requested_);
        module_.OnAdStarted().Remove(started_);
    }

    std::vector<std::string> lines;
    // Hides are kept apart from lines, so a comparison of lines says nothing about hides and tests
    // check them separately.
    std::vector<std::string> hides;
    // Unscaled engine times, in seconds. With errorTimes they give the retry waits: requestTimes[i
    // + 1] - errorTimes[i] is the pause after failure i.
    std::vector<double> requestTimes;
    std::vector<double> errorTimes;

private:
    using R = AdActionResultType;
    IEventAds& module_;
    IEventAds::AdHideEvent::Handler hide_{[this](IAdvertisingService*, AdModule, R r, std::string, std::string,
                                                 std::string placement, std::string word, ObjectMap data) {
        // A missing "network" entry gives an empty last word instead of failing.
        hides.push_back(fmt::format("{} {} {} {}", ToString(r), placement, word, data.value("network", "")));
    }};
    IEventAds::AdShowEvent::Handler show_{[this](IAdvertisingService*, AdModule, R r, int, std::string error,
                                                 std::string) { lines.push_back(fmt::format("show {} {}", ToString(r), error)); }};
    IEventAds::AdRespondEvent::Handler respond_{[this](IAdvertisingService*, AdModule, int, R r, std::string error,
                                                       std::string) {
        lines.push_back(fmt::format("respond {} {}", ToString(r), error));
        // Successful responds are left out, so the indexes of errorTimes count failures alone.
        if (r == R::Error) errorTimes.push_back(Engine::Time::unscaledTime());
    }};
    IEventAds::AdRequestedEvent::Handler requested_{[this](IAdvertisingService*, AdModule, std::string id) {
        lines.push_back("requested " + id);
        requestTimes.push_back(Engine::Time::unscaledTime());
    }};
    // The id recorded here is the placement given to the show call, such as "Shop", and not the ad
    // unit id that the requested line holds.
    IEventAds::AdStartedEvent::Handler started_{[this](IAdvertisingService*, AdModule, R r, int, std::string,
                                                       std::string id, ObjectMap) {
        lines.push_back(fmt::format("started {} {}", ToString(r), id));
    }};
};

class MediationAdapterTest : public Testing::DataFolderFixture {
protected:
    // Both kits are started and given 1.5 seconds of frames before a test makes its service.
    void SetUp() override {
        DataFolderFixture::SetUp();
        MediationSdk::SetSdkKey("sdk-key-for-tests-7f3a");
        MediationSdk::InitializeSdk();
        PreBidKit::PreBid::Initialize("prebid-app");
        StepSeconds(1.5);
    }
    // Adding 0.5 rounds to the nearest frame count. 0.1f is slightly more than 0.1, so 1.5 / dt
    // comes to just under 15 and plain truncation would step 14 frames; with the 0.5 it steps 15.
    void StepSeconds(double seconds, float dt = 0.1f) { StepFrames(static_cast<int>(seconds / dt + 0.5), dt); }

    // The service over the settings, started, with its first ads loaded.
    std::unique_ptr<MediationAdvertisingServiceImplementor> Started() {
        // The time stepped after Initialize covers the first loads, so callers can show an ad at
        // once. Simulator settings meant for those first loads have to be made before this call.
        auto service = std::make_unique<MediationAdvertisingServiceImplementor>(Settings(), BidSettings());
        service->Initialize();
        StepSeconds(1.5);
        return service;
    }
};

TEST_F(MediationAdapterTest, TheServiceOffersTheModulesThatAreEnabledAndHaveAnId) {
    struct Case {
        const char* name;
        bool bannerOn, interOn, rewardedOn;
        const char *bannerId, *interId, *rewardedId;
        std::vector<AdModule> offered;
    };
    // A module is offered when it is both switched on and has a non-empty id. The last case mixes
    // the two reasons: banner and rewarded are off, the interstitial is on but has no id. The
    // modules that remain keep the order banner, interstitial, rewarded.
    const std::vector<Case> cases = {
        {"all", true, true, true, "b", "i", "r", {AdModule::Banner, AdModule::Interstitial, AdModule::RewardedVideo}},
        {"banner off", false, true, true, "b", "i", "r", {AdModule::Interstitial, AdModule::RewardedVideo}},
        {"empty banner id", true, true, true, "", "i", "r", {AdModule::Interstitial, AdModule::RewardedVideo}},
        {"empty interstitial id", true, true, true, "b", "", "r", {AdModule::Banner, AdModule::RewardedVideo}},
        {"rewarded off", true, true, false, "b", "i", "r", {AdModule::Banner, AdModule::Interstitial}},
        {"nothing", false, true, false, "b", "", "r", {}},
    };
    for (const Case& c : cases) {
        auto settings = Settings();
        settings->IsBannerEnabled = c.bannerOn;
        settings->IsInterstitialEnabled = c.interOn;
        settings->IsRewardedEnabled = c.rewardedOn;
        settings->BannerId = c.bannerId;
        settings->InterstitialId = c.interId;
        settings->RewardedId = c.rewardedId;
        MediationAdvertisingServiceImplementor service(settings, BidSettings());
        std::vector<AdModule> offered;
        // The cast is to a reference, so a module of another type throws and fails the test
        // instead of being passed over.
        for (const auto& module : service.SupportedAdsModules())
            offered.push_back(dynamic_cast<EventAdsImplementor&>(*module).AdModule());
        EXPECT_EQ(offered, c.offered) << c.name;
    }

    // Null settings do not throw: the service offers no modules and logs an error.
    MediationAdvertisingServiceImplementor missing(nullptr, BidSettings());
    EXPECT_TRUE(missing.SupportedAdsModules().empty());
    EXPECT_TRUE(log().ContainsError("[MediationAdvertisingServiceImplementor] Need QxMediationSettings to init Mediation"));
}

TEST_F(MediationAdapterTest, InitializeLoadsInterstitialRewardedAndBannerThroughPreBidAndReportsSuccess) {
    MediationAdvertisingServiceImplementor service(Settings(), BidSettings());
    int successes = 0;
    // Subscribed before Initialize because the report is expected by the time that call returns,
    // with no frame stepped in between.
    service.OnServiceInitialized().Add([&](auto*, auto status) {
        successes += status == Modules::General::ServicesInitialization::InitializationStatus::Success;
    });
    service.Initialize();
    EXPECT_EQ(successes, 1);
    std::vector<std::string> requested;
    // The outbox may hold other calls too, so just the "Load" lines are taken, in the order they
    // were written.
    for (const Json& line : Kits::Outbox::Lines("prebid"))
        if (line.value("call", "") == "Load") requested.push_back(line["request"]["kind"].get<std::string>());
    EXPECT_EQ(requested, (std::vector<std::string>{"Interstitial", "Video", "Banner"}));
    EXPECT_EQ(PreBidKit::Simulator::Requests(PreBidKit::BidRequest::Kind::Video), 1);

    StepSeconds(1.5);
    EXPECT_TRUE(service.Interstitial()->IsInterstitialAvailable());
    EXPECT_TRUE(service.Rewarded()->IsVideoAvailable());
    EXPECT_TRUE(service.Banner()->IsBannerAvailable());
    // The bid is handed to the mediation kit as an extra parameter of the rewarded unit. Its
    // slotId shows that the bid made for the video slot is the one attached.
    const auto bid = MediationKit::Simulator::LocalExtraParameter(AdFormat::Rewarded, "rewarded-unit", "prebid_ad_response");
    ASSERT_TRUE(bid.has_value());
    EXPECT_EQ((*bid)["slotId"], "video-slot");
    EXPECT_EQ(MediationKit::Simulator::ExtraParameter("banner-unit", "should_stop_auto_refresh_on_ad_expand"), "true");
    EXPECT_EQ(EventDataContainer::Data.value("network", ""), "StandInNetwork");
}

TEST_F(MediationAdapterTest, OnlyTheFirstFullScreenLoadsAskForABidAndEveryBannerLoadDoesAfresh) {
    // One failure is enough to hit the interstitial, since its bid request is the first of the
    // three made by Initialize.
    PreBidKit::Simulator::FailNextRequests(1, {3, "No bid"});
    auto service = Started();
    EXPECT_EQ(MediationKit::Simulator::LocalExtraParameter(AdFormat::Interstitial, "inter-unit", "prebid_ad_error"),
              (Json{{"code", 3}, {"message", "No bid"}}));
    EXPECT_TRUE(service->Interstitial()->IsInterstitialAvailable()) << "a bid error still loads";

    // The full-screen modules have asked for their bid during Initialize, so these loads go to the
    // mediation kit without a new one.
    service->Interstitial()->LoadInterstitial();
    service->Rewarded()->LoadRewardedAd();
    service->Banner()->LoadBanner();
    service->Banner()->LoadBanner();
    StepSeconds(1.5);
    EXPECT_EQ(PreBidKit::Simulator::Requests(PreBidKit::BidRequest::Kind::Interstitial), 1);
    EXPECT_EQ(PreBidKit::Simulator::Requests(PreBidKit::BidRequest::Kind::Video), 1);
    // One banner request from Initialize and two from the calls above make three. A new banner
    // load discards the fetch before it, so three requests leave two destroyed fetches.
    EXPECT_EQ(PreBidKit::Simulator::Requests(PreBidKit::BidRequest::Kind::Banner), 3);
    EXPECT_EQ(PreBidKit::Simulator::DestroyedFetches(), 2);
    EXPECT_EQ(MediationKit::Simulator::LoadRequests(AdFormat::Interstitial), 2);
}

TEST_F(MediationAdapterTest, FailedLoadsRetryAfterDoublingWaitsUpTo64SecondsAndASuccessResetsThem) {
    // With no load delay, the time between a failure and the next request is the retry wait alone.
    MediationKit::Simulator::SetLoadDelay(0);
    auto service = Started();
    // Attached after the first ads have loaded, so requestTimes[0] belongs to the explicit load
    // below.
    ModuleEvents events(*service->Interstitial());
    MediationKit::Simulator::FailNextLoads(AdFormat::Interstitial, 8, {204, "No fill", "waterfall empty"});
    service->Interstitial()->LoadInterstitial();
    // The waits add up to 254 seconds, and 5 more leave room for the load that succeeds. Eight
    // failures therefore give eight errors and nine requests.
    StepSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 64 + 5, 0.25f);
    ASSERT_EQ(events.errorTimes.size(), 8u);
    ASSERT_EQ(events.requestTimes.size(), 9u);
    // The wait doubles from 2 and stays at 64 from the sixth failure on. The tolerance of 0.3 is a
    // little more than one 0.25 second frame, because a retry can start only on a frame.
    const std::vector<double> waits = {2, 4, 8, 16, 32, 64, 64, 64};
    for (std::size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(events.requestTimes[i + 1] - events.errorTimes[i], waits[i], 0.3) << "retry " << i + 1;
    EXPECT_EQ(service->Interstitial()->RetryAttempt(), 0) << "the ninth load succeeded";
    // lines[0] is the request and lines[1] its answer. The message and the waterfall text are
    // joined by " Info: ".
    EXPECT_EQ(events.lines[1], "respond Error No fill Info: waterfall empty");

    // After the success a new failure waits 2 seconds again, not 64, so the three seconds stepped
    // here are enough to see the retry.
    MediationKit::Simulator::FailNextLoads(AdFormat::Interstitial, 1);
    service->Interstitial()->LoadInterstitial();
    StepSeconds(3, 0.25f);
    ASSERT_EQ(events.errorTimes.size(), 9u);
    EXPECT_NEAR(events.requestTimes.back() - events.errorTimes.back(), 2, 0.3);
}

TEST_F(MediationAdapterTest, ARewardedVideoRaisesItsOneHideWhenItCloses) {
    struct Case {
        const char* name;
        MediationKit::Simulator::ShowScript script;
        std::string hide;
    };
    // The script flags stand for display failure, tap and early close, in that order. Watching to
    // the end gives Success, a tap changes just the word, and an early close gives Skip and
    // "canceled".
    const std::vector<Case> cases = {
        {"watched", {}, "Success Shop watched StandInNetwork"},
        {"clicked", {false, true, false}, "Success Shop clicked StandInNetwork"},
        {"closed early", {false, false, true}, "Skip Shop canceled StandInNetwork"},
    };
    // One service serves the three cases, so a case can show its video only because the close of
    // the one before loaded the next.
    auto service = Started();
    MediationRewardedAdModuleImplementor& rewarded = *service->Rewarded();
    for (const Case& c : cases) {
        ModuleEvents events(rewarded);
        // Stays at -1 if no reward arrives. A value of 0 proves that the reward came while no hide
        // had been raised yet.
        int hidesAtReward = -1;
        System::Delegate<void(std::string, MediationKit::AdInfo)> onReward(
            [&](std::string, MediationKit::AdInfo) { hidesAtReward = static_cast<int>(events.hides.size()); });
        MediationSdk::Events(AdFormat::Rewarded).OnAdReceivedReward.Add(onReward);
        MediationKit::Simulator::ScriptNextShow(AdFormat::Rewarded, c.script);
        ASSERT_TRUE(rewarded.IsVideoAvailable()) << c.name;
        rewarded.ShowVideo("Shop");
        // The play time brings the video to its close, and the further 1.5 seconds cover the load
        // that the close starts.
        StepSeconds(MediationKit::Simulator::kDefaultPlayTime + 1.5);
        // The handler refers to locals of this pass, so it is taken off the shared kit event
        // before they go away.
        MediationSdk::Events(AdFormat::Rewarded).OnAdReceivedReward.Remove(onReward);
        EXPECT_EQ(events.hides, std::vector<std::string>{c.hide}) << c.name;
        if (!c.script.closesEarly) {
            EXPECT_EQ(hidesAtReward, 0) << c.name << ": no hide while the video plays";
        }
        EXPECT_EQ(events.lines.at(0), "started Success Shop") << c.name;
        // The trailing space is the separator before an empty error text.
        EXPECT_EQ(events.lines.at(1), "show Success ") << c.name;
        EXPECT_TRUE(rewarded.IsVideoAvailable()) << c.name << ": the close loads the next";
    }
}

TEST_F(MediationAdapterTest, AnInterstitialHidesWithSkipAndADisplayFailureAnswersErrorAndReloads) {
    auto service = Started();
    MediationInterstitialModuleImplementor& inter = *service->Interstitial();
    {
        // The inner block ends the first recorder before the second show, so the lines compared
        // below belong to the failed show alone.
        ModuleEvents events(inter);
        MediationKit::Simulator::ScriptNextShow(AdFormat::Interstitial, {false, true, false});
        inter.ShowInterstitial("LevelEnd");
        StepSeconds(MediationKit::Simulator::kDefaultPlayTime + 0.5);
        EXPECT_EQ(events.hides, std::vector<std::string>{"Skip LevelEnd clicked StandInNetwork"});
    }
    // Lets the next interstitial load before the new recorder is attached; its request and answer
    // would otherwise appear in the expected lines.
    StepSeconds(1.5);
    ModuleEvents events(inter);
    MediationKit::Simulator::ScriptNextShow(AdFormat::Interstitial, {true, false, false});
    inter.ShowInterstitial("LevelEnd");
    StepSeconds(0.5);
    // The reload is requested before the error is announced. Its answer is not in the list because
    // half a second is too short for the load to finish.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"started Success LevelEnd", "requested inter-unit",
                                                      "show Error The ad failed to display Info: scripted"}));
    // An ad that could not be displayed has nothing to close, so callers get the show error and no
    // hide.
    EXPECT_TRUE(events.hides.empty());
}

TEST_F(MediationAdapterTest, TheRevenueRecordHoldsTextsInItsKeyOrder) {
    // A static value, read when the record is built, so it is set before GetRevenueInfo is called.
    MediationUtils::appVersion = "1.4.2";
    MediationKit::AdInfo info;
    info.adUnitIdentifier = "inter-unit";
    info.networkName = "StandInNetwork";
    info.networkPlacement = "net-placement";
    info.creativeIdentifier = "creative-9";
    info.revenue = 0.0125;
    // The whole text is compared, so key order counts, and it is not alphabetical: app_version
    // comes after third_party_ad_placement_id. Revenue is written as quoted text.
    EXPECT_EQ(MediationUtils::GetRevenueInfo(AdModule::Interstitial, info),
              R"({"ad_format":"Interstitial","country_code":"US","id":"creative-9","mediation_ad_unit_id":"inter-unit",)"
              R"("network_name":"StandInNetwork","revenue":"0.0125","third_party_ad_placement_id":"net-placement",)"
              R"("app_version":"1.4.2","user_segment":"default"})");
    // A very small revenue switches to exponent form with a capital E and a two-digit exponent,
    // where 0.0125 was written out plainly.
    info.revenue = 1e-7;
    EXPECT_NE(MediationUtils::GetRevenueInfo(AdModule::RewardedVideo, info).find(R"("revenue":"1E-07")"),
              std::string::npos);
}

TEST_F(MediationAdapterTest, PaidImpressionsCarryTheRevenueAsADouble) {
    // The value has more digits than a short text form would keep. The exact comparison below
    // fails if the number is rounded on its way to the handler.
    MediationKit::Simulator::SetRevenue(0.0123456789012345);
    auto service = Started();
    double revenue = 0;
    std::string record;
    IEventAds::ImpressionDataReceiveEvent::Handler onImpression(
        [&](IAdvertisingService*, AdModule, std::string, std::string json, std::string, double r) {
            revenue = r;
            record = json;
        });
    service->Interstitial()->OnImpressionDataReceive().Add(onImpression);
    service->Interstitial()->ShowInterstitial("LevelEnd");
    StepSeconds(0.5);
    EXPECT_EQ(revenue, 0.0123456789012345);
    EXPECT_NE(record.find(R"("ad_format":"Interstitial")"), std::string::npos);
    // The service is declared before revenue and record and so outlives them. The handler that
    // writes to both is removed before they are destroyed.
    service->Interstitial()->OnImpressionDataReceive().Remove(onImpression);
}

}  // namespace
