/*
 * Checks the general advertising manager through a small subclass, and the inactivity timer on its
 * own. Requests go in through the manager's public methods or its event handlers, a fake network
 * plays the ads, and answers, raised events and availability reports are collected for comparison.
 * Delays are tested by moving a controlled clock, while inactivity and deferred work advance with
 * stepped frames. A full-screen ad answers only when it is closed, so tests close it before they
 * look at the answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/core/contracts/AdPlacementType.h"
#include "framework/core/contracts/AdvertisingManagerSettings.h"
#include "framework/core/locator/Services.h"
#include "engine/input/Input.h"
#include "runtime/Clock.h"
#include "services/ads_analytics/AdvertisingManager.h"
#include "services/ads_analytics/InactivityTimer.h"
#include "tests/support/AdManagerFixture.h"

namespace {

using Modules::Advertising::AdvertisingManager;
using Modules::Advertising::InactivityTimer;
using Modules::General::Abstraction::AdModule;
using Placement = Modules::General::Abstraction::AdPlacementType;
using Result = Modules::General::Abstraction::AdActionResultType;
using Status = Modules::General::ServicesInitialization::InitializationStatus;

// The framework's manager as a subclass sees it: Init counted, its own requests recorded.
class TestManager : public AdvertisingManager {
public:
    static std::shared_ptr<TestManager> Make() {
        // Init is called on the finished object, because a virtual call made from a base
        // constructor would not reach this class's override.
        std::shared_ptr<TestManager> manager(new TestManager());
        manager->Init();
        return manager;
    }
    void Init() override { ++inits; }
    // Records the request before passing it on, so refused requests are listed too. Requests that
    // the manager makes by itself also arrive here through the virtual call, which is how tests
    // see them.
    void TryShowAdByModule(AdModule module, const std::string& placement, ResultCallback callback) override {
        requests.push_back(fmt::format("{} {}", ToString(module), placement));
        AdvertisingManager::TryShowAdByModule(module, placement, std::move(callback));
    }
    // Calls the handler directly, without simulating phone visibility: true means the application
    // was left, false that it came back.
    void Background(bool isEntered) { QxApplicationStateRegister_OnApplicationEnteredBackground(isEntered); }
    void InactivityEvent() { ActivityUpdater_OnUpdateInactivityTimer(); }

    int inits = 0;
    // Holds "Module Placement" entries in call order, for example "Interstitial Background".
    std::vector<std::string> requests;
};

// Creates a manager but does not start it, so a test can still change the asset or the services
// before it calls Start or Initialize.
class AdvertisingManagerTest : public Testing::AdManagerFixture {
protected:
    void SetUp() override {
        AdManagerFixture::SetUp();
        asset->isNeedShowInterstitialAfterResult = true;
        asset->isNeedShow9ChestInterstitial = true;
        manager = TestManager::Make();
        // The handler captures the fixture, so the manager must not outlive it; TearDown releases
        // the manager before the base fixture is taken down.
        manager->OnAdBeforeShow().Add(System::Action<AdModule>([this](AdModule m) { beforeShow.push_back(m); }));
    }
    void TearDown() override {
        manager.reset();
        AdManagerFixture::TearDown();
    }
    // Closes whatever full-screen ad is on screen (a video after its reward).
    void CloseFullScreen() {
        // Does nothing when no ad is up, so it can be called after any request, including refused
        // ones.
        if (network->Interstitial().OnScreen()) network->Interstitial().Close();
        if (network->Rewarded().OnScreen()) {
            // The reward has to come before the close for the video to count as watched, which the
            // rows expecting Success rely on.
            network->Rewarded().Reward();
            network->Rewarded().Close();
        }
    }

    std::shared_ptr<TestManager> manager;
    std::vector<AdModule> beforeShow;
};

// Every row must produce exactly one answer, whether the request was refused at once or the ad ran
// until its close. The last two columns show how far the request got.
TEST_F(AdvertisingManagerTest, TheShowSequenceAnswersOnceAndCallsTheControllerOnlyWhenItShows) {
    struct Case {
        const char* name;
        AdModule module;
        const char* placement;
        bool loaded;
        bool online;
        bool delayRunning;  // a full-screen ad closed just now
        bool videoShowing;
        Result answer;
        bool before;  // OnAdBeforeShow raised (the placement allowed the show step)
        bool shown;   // the network asked
    };
    // The delay holds back interstitials but not videos, and the nine-chest placement is exempt. A
    // shown interstitial answers Skip, a video Success. An interstitial that is not loaded still
    // raises OnAdBeforeShow, whereas an unloaded video is refused before that step.
    const Case cases[] = {
        {"video", AdModule::RewardedVideo, "shop", true, true, false, false, Result::Success, true, true},
        {"video not loaded", AdModule::RewardedVideo, "shop", false, true, false, false, Result::NotAvailable, false, false},
        {"video offline", AdModule::RewardedVideo, "shop", true, false, false, false, Result::NoInternet, false, false},
        {"video within the delay", AdModule::RewardedVideo, "shop", true, true, true, false, Result::Success, true, true},
        {"video while a video shows", AdModule::RewardedVideo, "shop", true, true, false, true, Result::NotAvailable, false, false},
        {"first interstitial of the run", AdModule::Interstitial, Placement::AfterResult, true, true, false, false,
         Result::Skip, true, true},
        {"interstitial within the delay", AdModule::Interstitial, Placement::AfterResult, true, true, true, false,
         Result::NotAvailable, false, false},
        {"unknown interstitial within the delay", AdModule::Interstitial, "Elsewhere", true, true, true, false,
         Result::NotAvailable, false, false},
        {"nine-chest interstitial within the delay", AdModule::Interstitial, Placement::NineChests, true, true, true,
         false, Result::Skip, true, true},
        {"interstitial not loaded", AdModule::Interstitial, Placement::AfterResult, false, true, false, false,
         Result::NotAvailable, true, false},
        {"interstitial offline", AdModule::Interstitial, Placement::AfterResult, true, false, false, false,
         Result::NoInternet, false, false},
        {"interstitial while a video shows", AdModule::Interstitial, Placement::AfterResult, true, true, false, true,
         Result::NotAvailable, false, false},
        {"another module", AdModule::None, "x", true, true, false, false, Result::NotAvailable, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new network and manager for each row keep loads, the delay and open ads from leaking
        // into the next one.
        network = std::make_shared<Testing::FakeAdNetworkService>("net");
        manager = TestManager::Make();
        beforeShow.clear();
        // The subscription made in SetUp belonged to the manager just replaced, so the new one
        // needs its own.
        manager->OnAdBeforeShow().Add(System::Action<AdModule>([this](AdModule m) { beforeShow.push_back(m); }));
        SetOnline(true);
        Start(*manager);
        Answers first;
        // The video opened here has its own answer list, so its later result is not mixed with the
        // answer under test.
        if (c.videoShowing) {
            network->Rewarded().Load();
            manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Record(first));
            ASSERT_TRUE(manager->IsFullScreenAdShowing());
            // Drops the event raised by the preparatory video; only the request under test may
            // count.
            beforeShow.clear();
        }
        // Setting the last close to the present starts the full delay without having to show and
        // close an ad.
        if (c.delayRunning) manager->LastInterstitialShowDateTime(System::Clock::Now());
        if (c.loaded) {
            network->Rewarded().Load();
            network->Interstitial().Load();
        }
        // The connection changes after loading, so an offline row has its ad ready and is refused
        // for the connection alone.
        SetOnline(c.online);
        // Taken after the preparation, because a video already on screen has added its own
        // placement to the list.
        const std::size_t videosBefore = network->Rewarded().ShownPlacements().size();
        const std::size_t interstitialsBefore = network->Interstitial().ShownPlacements().size();

        Answers answers;
        manager->TryShowAdByModule(c.module, c.placement, Record(answers));
        const bool asked = network->Rewarded().ShownPlacements().size() > videosBefore ||
                           network->Interstitial().ShownPlacements().size() > interstitialsBefore;
        // Comes before the answers are checked, since a shown ad delivers its answer on closing.
        // In the rows with a video already running it also closes that video.
        CloseFullScreen();

        EXPECT_EQ(answers, Answers{c.answer});
        EXPECT_EQ(asked, c.shown);
        EXPECT_EQ(beforeShow.size(), c.before ? 1u : 0u);
    }
}

// The delay starts at the close of any full-screen ad, here a rewarded video, and lasts 30 s.
TEST_F(AdvertisingManagerTest, TheDelayBetweenInterstitialsRunsOnTheMonotonicClockFromTheLastClose) {
    Start(*manager);
    network->Rewarded().Load();
    Answers answers;
    manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Record(answers));
    CloseFullScreen();
    // Exact equality works because the test clock moves only when it is told to.
    EXPECT_EQ(manager->LastInterstitialShowDateTime(), System::Clock::Now());
    EXPECT_FALSE(manager->IsInterstitialDelayEnded());

    // The wall clock jumping forward holds nothing back early.
    clock().SetUtcNow(System::Clock::UtcNow() + System::TimeSpan::FromSeconds(3600));
    // The wall clock is an hour ahead, far more than the delay, but the monotonic clock has not
    // moved.
    EXPECT_FALSE(manager->IsInterstitialDelayEnded());
    clock().AdvanceMonotonic(System::TimeSpan::FromSeconds(29.9));
    EXPECT_FALSE(manager->IsInterstitialDelayEnded());
    // 29.9 + 0.1 reaches exactly 30 s, which already counts as ended, so the limit is inclusive.
    clock().AdvanceMonotonic(System::TimeSpan::FromSeconds(0.1));
    EXPECT_TRUE(manager->IsInterstitialDelayEnded());

    // A caller that sets the date 10 s back leaves 20 s of delay.
    manager->LastInterstitialShowDateTime(System::Clock::Now() - System::TimeSpan::FromSeconds(10));
    // 10 + 19 = 29 s is still short of 30; the one second added below completes it.
    clock().AdvanceMonotonic(System::TimeSpan::FromSeconds(19));
    EXPECT_FALSE(manager->IsInterstitialDelayEnded());
    clock().AdvanceMonotonic(System::TimeSpan::FromSeconds(1));
    EXPECT_TRUE(manager->IsInterstitialDelayEnded());
}

// Only the report is limited in rate. Each request is still answered NoInternet, including those
// that send nothing.
TEST_F(AdvertisingManagerTest, OfflineRequestsSendOneNoInternetReportPerSixtySeconds) {
    Start(*manager);
    network->Rewarded().Load();
    SetOnline(false);
    const std::string report = "RewardedVideo shop false";
    const struct {
        double at;
        // Running total since the start of the test, not the number sent at that step.
        std::size_t reports;
    } steps[] = {{0, 1}, {30, 1}, {60, 1}, {61, 2}, {100, 2}, {121.5, 3}};
    double now = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        // The table holds absolute times, so the clock is moved by the difference from the
        // previous step.
        clock().Advance(System::TimeSpan::FromSeconds(step.at - now));
        now = step.at;
        Answers answers;
        manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Record(answers));
        EXPECT_EQ(answers, Answers{Result::NoInternet});
        // Counts only the matching text, so other availability reports in the list do not disturb
        // the result.
        EXPECT_EQ(std::count(availabilityReports.begin(), availabilityReports.end(), report),
                  static_cast<std::ptrdiff_t>(step.reports));
    }
}

// Separates wanting a banner from having one on screen: a missing load, a full-screen ad or a lock
// takes it off the screen but keeps the wish, while a hide or the deletion of personal data ends
// the wish as well.
TEST_F(AdvertisingManagerTest, TheBannerFollowsItsWantedStateThroughLoadsFullScreenAdsLocksAndHides) {
    Start(*manager);
    Testing::FakeBannerModule& banner = network->Banner();

    Answers unavailable;
    // The request is answered at once and not kept open for a later load; only the wanted state is
    // remembered.
    manager->TryShowAdByModule(AdModule::Banner, Placement::DefaultPlacement, Record(unavailable));
    EXPECT_EQ(unavailable, Answers{Result::NotAvailable}) << "no banner loaded: answered once";
    EXPECT_TRUE(manager->IsNeedShowBanner());
    EXPECT_FALSE(banner.OnScreen());

    banner.Load();
    EXPECT_TRUE(banner.OnScreen()) << "a successful load brings the wanted banner";

    network->Interstitial().Load();
    Answers interstitial;
    manager->TryShowAdByModule(AdModule::Interstitial, Placement::AfterResult, Record(interstitial));
    EXPECT_FALSE(banner.OnScreen()) << "hidden for the interstitial";
    // A banner must be available again before the interstitial closes, because it is brought back
    // during that close.
    banner.IsBannerAvailable(true);
    network->Interstitial().Close();
    EXPECT_EQ(interstitial, Answers{Result::Skip});
    EXPECT_TRUE(banner.OnScreen()) << "back after the interstitial";

    manager->LockAd(AdModule::Banner, "RateUs");
    EXPECT_FALSE(banner.OnScreen());
    // The same preparation for the unlock, which shows the wanted banner without a new request.
    banner.IsBannerAvailable(true);
    manager->UnlockAd(AdModule::Banner, "RateUs");
    EXPECT_TRUE(banner.OnScreen());

    Answers hidden;
    manager->TryHideAdByModule(AdModule::Banner, Record(hidden));
    EXPECT_EQ(hidden, Answers{Result::Success});
    EXPECT_FALSE(manager->IsNeedShowBanner());
    EXPECT_FALSE(banner.OnScreen());

    // Forgets the requests so far, so the list below holds only what the level change caused.
    manager->requests.clear();
    banner.IsBannerAvailable(true);
    facts->SetLevel(6);
    EXPECT_EQ(manager->requests, std::vector<std::string>{"Banner Default"}) << "a new level asks for the banner";
    EXPECT_TRUE(banner.OnScreen());

    // Both the banner and the wish for it must be gone, otherwise the next load would bring it
    // back.
    facts->DeletePersonalData();
    EXPECT_FALSE(banner.OnScreen());
    EXPECT_FALSE(manager->IsNeedShowBanner());
}

// Each lock needs its own unlock with the same reason, so two independent holders with equal names
// cannot release each other.
TEST_F(AdvertisingManagerTest, LockReasonsAreAMultisetAndAnUnknownModuleIsRefusedWithAnError) {
    Start(*manager);
    network->Interstitial().Load();
    manager->LockAd(AdModule::Interstitial, "RateUs");
    manager->LockAd(AdModule::Interstitial, "RateUs");
    // Two locks minus one unlock leaves one "RateUs", so the module is still unavailable.
    manager->UnlockAd(AdModule::Interstitial, "RateUs");
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, Placement::AfterResult));
    // A reason that was not locked removes nothing; the remaining "RateUs" stays in the list.
    manager->UnlockAd(AdModule::Interstitial, "Other");
    EXPECT_EQ(manager->LockReasons(AdModule::Interstitial), std::vector<std::string>{"RateUs"});
    manager->UnlockAd(AdModule::Interstitial, "RateUs");
    EXPECT_TRUE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, Placement::AfterResult));

    // A module without a lock list gives a logged error, and the test carries on normally after
    // it.
    manager->LockAd(AdModule::None, "x");
    EXPECT_TRUE(log().ContainsError("None has no lock list"));
    EXPECT_FALSE(manager->IsVideoAvailable(AdModule::Banner));
}

// A problem at start must not stop the start-up queue: it is reported as Warning, and the manager
// still answers later requests without throwing.
TEST_F(AdvertisingManagerTest, InitializeServiceReportsWarningInsteadOfFailingAndAFailedStartAnswersNeutrally) {
    struct Case {
        const char* name;
        bool settings;
        bool duplicateRewards;
        // The empty optional stands for an empty service list, which counts as a successful start,
        // unlike a service that fails.
        std::optional<Status> serviceStatus;  // none: no services at all
        const char* outcome;                  // "complete" or "Warning"
        bool answersRequests;                 // started: a loaded video shows
    };
    // A failing service still leaves a started manager, whereas missing settings or an exception
    // in Initialize do not. The throwing row is caused by passing the same reward data twice.
    const Case cases[] = {
        {"success", true, false, Status::Success, "complete", true},
        {"empty batch", true, false, std::nullopt, "complete", true},
        {"no settings record", false, false, Status::Success, "Warning", false},
        {"a failing service", true, false, Status::Failed, "Warning", true},
        {"Initialize throws", true, true, Status::Success, "Warning", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors are counted below, so those logged by an earlier row must not satisfy this one.
        log().Clear();
        network = std::make_shared<Testing::FakeAdNetworkService>("net");
        if (c.serviceStatus) network->StartWith(*c.serviceStatus);
        manager = TestManager::Make();
        auto settings = Settings();
        if (!c.serviceStatus) settings->AdServices({});
        if (c.duplicateRewards) settings->AbTestData({abData, abData});
        if (c.settings)
            Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManagerSettings,
                                                               Modules::Advertising::AdvertisingManagerSettings>(settings);
        std::vector<std::string> outcome;
        // Both callbacks write to the same list, so a start that reported completion and a warning
        // would give two entries and fail the comparison.
        manager->InitializeService(
            Modules::General::Services::Container(), [&outcome] { outcome.push_back("complete"); },
            [&outcome](auto*, Status status) { outcome.push_back(ToString(status)); });
        StepFrames(1);
        EXPECT_EQ(outcome, std::vector<std::string>{c.outcome});
        if (std::string(c.outcome) == "Warning") {
            EXPECT_GT(log().Count(Engine::LogType::Error), 0u);
        }
        // Removes the registered settings; otherwise the row without a settings record would find
        // those of the row before it.
        Modules::General::Services::Reset();

        if (c.serviceStatus) network->Rewarded().Load();
        Answers answers;
        EXPECT_NO_THROW(manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Record(answers)));
        CloseFullScreen();
        // The video is served only if the manager started and its service did too. For the empty
        // batch the optional has no value and compares unequal to Success, so NotAvailable is
        // expected although the start completed.
        const bool served = c.answersRequests && c.serviceStatus == Status::Success;
        EXPECT_EQ(answers, Answers{served ? Result::Success : Result::NotAvailable});
        // No row loads a banner, so this is false throughout; the point is that asking is harmless
        // even after a failed start.
        EXPECT_EQ(manager->IsAdModuleByPlacementAvailable(AdModule::Banner, Placement::DefaultPlacement), false);
        EXPECT_NO_THROW(manager->GetPlacementSettings("ResultStars"));
    }
}

// Both services have the same type and only their start status differs, so a lookup by type must
// skip the failed one.
TEST_F(AdvertisingManagerTest, FindServiceAnswersAmongTheServicesThatStartedWell) {
    auto failing = std::make_shared<Testing::FakeAdNetworkService>("failing");
    failing->StartWith(Status::Failed);
    manager->Initialize({network, failing}, facts, {abData}, {}, {});
    // Start results arrive with the frame, so the lookups come after it.
    StepFrames(1);
    EXPECT_EQ(manager->GetService<Testing::FakeAdNetworkService>(), network);
    // The predicate matches the failed service exactly, yet it is not offered as a candidate.
    EXPECT_EQ(manager->FindService([&](const auto& s) { return s == failing; }), nullptr);
    EXPECT_EQ(manager->AvailableAdvertisingServices().size(), 1u);
}

// Here the base manager requests the interstitial itself, with no warning box in between.
TEST_F(AdvertisingManagerTest, AReturnFromTheBackgroundAsksForOneBackgroundInterstitialOnTheNextPass) {
    Start(*manager);
    manager->Background(true);
    StepFrames(2);
    // Leaving alone requests nothing, even after two frames.
    EXPECT_TRUE(manager->requests.empty());
    manager->Background(false);
    EXPECT_TRUE(manager->requests.empty()) << "asked on the scheduler's next pass";
    StepFrames(1);
    EXPECT_EQ(manager->requests, std::vector<std::string>{"Interstitial Background"});
    // Further frames show that the deferred request does not repeat.
    StepFrames(3);
    EXPECT_EQ(manager->requests.size(), 1u);
}

TEST_F(AdvertisingManagerTest, TheInactivityRuleAsksOnceAvailableAndResetsTheTimerWhateverTheAnswer) {
    asset->isNeedShowInactivityInterstitial = true;
    asset->delayBetweenInactivityInterstitials = 1.0f;
    Start(*manager);
    manager->CreateInactivityTimer(System::Func<bool>([] { return true; }));
    network->Interstitial().Load();
    // 30 frames are 0.5 s and the limit is 1 s. The next 31 bring the total to 61 frames, about
    // 1.02 s, just past it.
    StepFrames(30);
    EXPECT_TRUE(manager->requests.empty()) << "half a second without a touch";
    StepFrames(31);
    ASSERT_EQ(manager->requests, std::vector<std::string>{"Interstitial Inactivity"});
    // No frame runs between the close and the check, so the timer must be reset by the close
    // itself to read exactly 0.
    network->Interstitial().Close();
    EXPECT_EQ(InactivityTimer::InstanceIfExist()->InactivityTime(), 0.0f);
}

// Needs only the engine fixture, because the timer works without a manager or an ad network.
class InactivityTimerTest : public Testing::EngineFixture {};

TEST_F(InactivityTimerTest, CountsScaledTimeWithoutATouchWhileTheConditionHoldsAndClosesTheWindowAfterTenSeconds) {
    InactivityTimer* timer = InactivityTimer::Instance();
    int events = 0;
    timer->OnUpdateInactivityTimer.Add(System::Action<>([&events] { ++events; }));
    bool condition = true;
    // The condition is captured by reference, so changing the local variable switches counting on
    // and off without replacing the function.
    timer->UpdateTimerCondition = System::Func<bool>([&condition] { return condition; });

    StepFrames(60, 0.1f);
    // 60 frames of 0.1 s make 6 s; the tolerance absorbs the rounding of repeated float additions.
    // The event is raised once for each counted frame, hence 60.
    EXPECT_NEAR(timer->InactivityTime(), 6.0f, 1e-3f);
    EXPECT_EQ(events, 60);

    condition = false;
    // A false condition pauses the timer: the 6 s are kept, not cleared, and no events are raised.
    StepFrames(10, 0.1f);
    EXPECT_NEAR(timer->InactivityTime(), 6.0f, 1e-3f);
    EXPECT_EQ(events, 60);

    condition = true;
    // A touch, unlike the condition, clears the time, and holding it keeps the timer at 0 without
    // events.
    Engine::Input::SimulateMouseDown(0, {10.0f, 10.0f});
    StepFrames(5, 0.1f);
    EXPECT_EQ(timer->InactivityTime(), 0.0f) << "a touch held every frame";
    EXPECT_EQ(events, 60);
    Engine::Input::SimulateMouseUp(0);
    StepFrames(1, 0.1f);

    timer->InterstitialBackgroundTimerAvailable(true);
    // 99 frames are 9.9 s, so the window is still open. Two more make 10.1 s, clearly past ten, so
    // the check does not depend on a float sum landing exactly on the limit.
    StepFrames(99, 0.1f);
    EXPECT_TRUE(timer->InterstitialBackgroundTimerAvailable());
    StepFrames(2, 0.1f);
    EXPECT_FALSE(timer->InterstitialBackgroundTimerAvailable());
    // Closing the window also clears its counter, so the next one starts from zero.
    EXPECT_EQ(timer->InterstitialBackgroundTimer(), 0.0f);
}

}  // namespace
