/*
 * Drives the interstitial, rewarded-video and banner controllers over fake ad networks and checks
 * which network shows, how requests are answered and what the tracker records. Tests create
 * networks first, then Start connects them to a controller, and ads are loaded, shown and closed
 * through the fakes. Kind supplies the calls that differ between the two full-screen controllers,
 * so the typed tests run for both. Callbacks append their results to a vector, so comparing it
 * whole reveals a missing answer as well as a repeated one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "runtime/Exceptions.h"
#include "services/ads_analytics/BannerController.h"
#include "services/ads_analytics/InterstitialController.h"
#include "services/ads_analytics/RewardedVideoController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/support/RecordingAdTracker.h"

namespace {

using Modules::Advertising::BannerController;
using Modules::Advertising::InterstitialController;
using Modules::Advertising::RewardedVideoController;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingService;
using Modules::General::Abstraction::ObjectMap;
using Testing::FakeAdNetworkService;
using Result = AdActionResultType;
using Status = FakeAdNetworkService::Status;
using Answers = std::vector<Result>;

// How each full-screen kind is asked and closed.
template <class Controller>
struct Kind;
template <>
struct Kind<InterstitialController> {
    static constexpr const char* module = "Interstitial";
    // An interstitial grants nothing, so a plain close is answered with Skip.
    static constexpr Result closed = Result::Skip;
    static void Show(InterstitialController& c, const std::string& placement,
                     InterstitialController::ResultCallback cb) {
        c.ShowInterstitial(placement, std::move(cb));
    }
    static Testing::FakeInterstitialModule& Module(const FakeAdNetworkService& s) { return s.Interstitial(); }
    static void Close(const FakeAdNetworkService& s) { s.Interstitial().Close(); }
    static void Hide(InterstitialController& c, InterstitialController::ResultCallback cb) {
        c.HideInterstitial(std::move(cb));
    }
    // The hide test compares this with the exception's message in full, so it has to match the
    // controller's wording exactly.
    static constexpr const char* hideError = "HideInterstitial method for IInterstitial not implemented";
};
template <>
struct Kind<RewardedVideoController> {
    static constexpr const char* module = "RewardedVideo";
    // Success is expected because Close below grants the reward first.
    static constexpr Result closed = Result::Success;
    static void Show(RewardedVideoController& c, const std::string& placement,
                     RewardedVideoController::ResultCallback cb) {
        c.ShowVideo(placement, std::move(cb));
    }
    static Testing::FakeRewardedVideoModule& Module(const FakeAdNetworkService& s) { return s.Rewarded(); }
    static void Close(const FakeAdNetworkService& s) {
        // The reward has to be reported before the close, since the close is what ends the show
        // and produces the answer.
        s.Rewarded().Reward();
        s.Rewarded().Close();
    }
    static void Hide(RewardedVideoController& c, RewardedVideoController::ResultCallback cb) {
        c.HideRewardedVideo(std::move(cb));
    }
    static constexpr const char* hideError = "HideRewardedVideo method for IRewardedVideo not implemented";
};

// Holds the networks and the tracker for one test. Tests that loop over cases must clear services
// themselves, or the networks of an earlier case would be handed to the next controller.
class AdControllersTest : public Testing::EngineFixture {
protected:
    // Appends in call order, and that order matters: it is the order in which Start initializes
    // the networks. Networks made after Start are not connected to the controller.
    std::shared_ptr<FakeAdNetworkService> Network(const std::string& name) {
        auto service = std::make_shared<FakeAdNetworkService>(name);
        services.push_back(service);
        return service;
    }
    // Starts the controller over every service made so far.
    template <class Controller>
    void Start(Controller& controller) {
        // The controller comes first so that it is already listening when a network reports its
        // start during its own Initialize.
        controller.Initialize({services.begin(), services.end()}, tracker);
        for (const auto& service : services) service->Initialize();
    }
    System::Action<Result> Record(Answers& answers) {
        // The vector is captured by reference, so it must live until the controller can no longer
        // call back.
        return System::Action<Result>([&answers](Result r) { answers.push_back(r); });
    }
    std::string Availability(const std::string& service, const char* module, bool available,
                             const std::string& placement, const std::string& error) {
        // An empty error leaves a space at the end of the line, which expected texts written by
        // hand have to keep.
        return fmt::format("availability {} {} {} {} {}", service, module, available, placement, error);
    }

    std::vector<std::shared_ptr<FakeAdNetworkService>> services;
    std::shared_ptr<Testing::RecordingAdTracker> tracker = std::make_shared<Testing::RecordingAdTracker>();
};

// In the typed tests the base class depends on the type parameter, so its members are found only
// through this->.
template <class Controller>
class FullScreenControllerTest : public AdControllersTest {};
using FullScreenKinds = ::testing::Types<InterstitialController, RewardedVideoController>;
TYPED_TEST_SUITE(FullScreenControllerTest, FullScreenKinds);

TYPED_TEST(FullScreenControllerTest,
           AShowRequestUsesTheFirstLoadedServiceOrAnswersNotAvailableWithItsReport) {
    using K = Kind<TypeParam>;
    struct Case {
        const char* name;
        int services;         // named a, b
        const char* loaded;   // the services with an ad
        const char* shownOn;  // where the ad shows ("" none)
        std::vector<std::string> reports;
    };
    const std::string m = K::module;
    // A request makes at most one report, naming the service that settled it: the first with an
    // ad, or the last one asked if none has any. With only b loaded, a is passed over without a
    // report of its own.
    const Case cases[] = {
        {"no services", 0, "", "", {}},
        {"nothing loaded", 1, "", "", {"availability a " + m + " false BeforeResult NoAdAvailable"}},
        {"nothing loaded in two", 2, "", "", {"availability b " + m + " false BeforeResult NoAdAvailable"}},
        {"the second loaded", 2, "b", "b", {"availability b " + m + " true BeforeResult "}},
        {"both loaded", 2, "ab", "a", {"availability a " + m + " true BeforeResult "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with no networks, and its controller is a new one as well.
        this->services.clear();
        this->tracker->lines.clear();
        // Adding i to 'a' names the networks "a" and "b", so a letter in the table can be turned
        // back into an index below.
        for (int i = 0; i < c.services; ++i) this->Network(std::string(1, char('a' + i)));
        TypeParam controller;
        this->Start(controller);
        // Each letter picks a network: in "ab", 'b' - 'a' is 1, the second one. Loading follows
        // Start so that the controller is there to hear it.
        for (const char* s = c.loaded; *s != '\0'; ++s) K::Module(*this->services[*s - 'a']).Load();
        // Drops the lines caused by starting and loading, so that only the show request is judged.
        this->tracker->lines.clear();

        Answers answers;
        K::Show(controller, "BeforeResult", this->Record(answers));
        EXPECT_EQ(this->tracker->Of("availability"), c.reports);
        const bool shows = *c.shownOn != '\0';
        EXPECT_EQ(controller.IsShowing(), shows);
        // An ad that shows leaves the request unanswered until it closes; without an ad the answer
        // comes during the call.
        EXPECT_EQ(answers, shows ? Answers{} : Answers{Result::NotAvailable});
        for (const auto& service : this->services) {
            const bool here = service->ServiceName() == c.shownOn;
            EXPECT_EQ(K::Module(*service).ShownPlacements(),
                      here ? std::vector<std::string>{"BeforeResult"} : std::vector<std::string>{})
                << service->ServiceName();
        }
        if (shows) {
            K::Close(*this->services[*c.shownOn - 'a']);
            // The whole vector is compared, so a second answer for the same request would fail
            // here too.
            EXPECT_EQ(answers, Answers{K::closed});
            EXPECT_FALSE(controller.IsShowing());
        }
    }
}

TYPED_TEST(FullScreenControllerTest,
           ASecondRequestWhileShowingIsRefusedAndTheFirstRequesterGetsItsHideResult) {
    using K = Kind<TypeParam>;
    auto a = this->Network("a");
    auto b = this->Network("b");
    TypeParam controller;
    this->Start(controller);
    K::Module(*a).Load();
    Answers first;
    Answers second;
    K::Show(controller, "First", this->Record(first));
    // With an ad ready on b, the refusal below can only come from the ad already showing, not from
    // a lack of ads.
    K::Module(*b).Load();
    this->tracker->lines.clear();

    K::Show(controller, "Second", this->Record(second));
    EXPECT_EQ(second, Answers{Result::NotAvailable});
    // Only b is reported, with AdIsShowing as the reason, although it has an ad loaded.
    EXPECT_EQ(this->tracker->Of("availability"),
              std::vector<std::string>{this->Availability("b", K::module, false, "Second", "AdIsShowing")});
    // The refused request must not replace the placement of the ad on screen.
    EXPECT_EQ(controller.AdvertisingPlacement(), "First");
    EXPECT_TRUE(K::Module(*b).ShownPlacements().empty());

    K::Close(*a);
    // The close belongs to the first requester alone; the second keeps the single answer it got
    // when it was refused.
    EXPECT_EQ(first, Answers{K::closed});
    EXPECT_EQ(second, Answers{Result::NotAvailable});
}

TYPED_TEST(FullScreenControllerTest, EachRequestIsAnsweredExactlyOnceWhateverEventsFollow) {
    using K = Kind<TypeParam>;
    auto a = this->Network("a");
    TypeParam controller;
    this->Start(controller);
    auto& module = K::Module(*a);
    int hides = 0;
    // Counts the hide events that the controller passes on, separately from answers, because a
    // stray hide still raises the event.
    controller.OnAdHide().Add([&hides](AdModule, Result, std::string, std::string, std::string, std::string,
                                       ObjectMap) { ++hides; });

    // A display failure answers Error and leaves the controller idle; a stray hide answers nobody.
    Answers failed;
    module.Load();
    // Set after loading, so the request gets past the availability check and fails only at
    // display.
    module.FailNextShow();
    K::Show(controller, "P", this->Record(failed));
    EXPECT_EQ(failed, Answers{Result::Error});
    EXPECT_FALSE(controller.IsShowing());
    // Raises a hide with no ad on screen. The failed request must keep its one answer, while the
    // event still goes out and hides becomes 1.
    module.Invoke_OnAdHide(Result::Success, "", module.UnitId(), "P", "watched", ObjectMap::object());
    EXPECT_EQ(failed, Answers{Result::Error});
    EXPECT_EQ(hides, 1);

    // A duplicate hide after the real one answers nobody either.
    Answers shown;
    module.Load();
    K::Show(controller, "P", this->Record(shown));
    K::Close(*a);
    module.Invoke_OnAdHide(Result::Success, "", module.UnitId(), "P", "watched", ObjectMap::object());
    EXPECT_EQ(shown, Answers{K::closed});
    // The earlier stray hide, the real close and its duplicate make 3.
    EXPECT_EQ(hides, 3);

    // A request that found nothing is not answered again by a later hide.
    Answers missed;
    // Nothing was loaded since the last show, so this request is answered NotAvailable at once and
    // must leave no callback behind for the hide that follows.
    K::Show(controller, "P", this->Record(missed));
    module.Invoke_OnAdHide(Result::Skip, "", module.UnitId(), "P", "watched", ObjectMap::object());
    EXPECT_EQ(missed, Answers{Result::NotAvailable});
}

TYPED_TEST(FullScreenControllerTest, TheUnsupportedHideAnswersErrorThenThrows) {
    using K = Kind<TypeParam>;
    auto a = this->Network("a");
    TypeParam controller;
    this->Start(controller);
    K::Module(*a).Load();
    // An empty callback is accepted; it also means that the only answer recorded below comes from
    // the hide.
    K::Show(controller, "P", {});
    ASSERT_TRUE(controller.IsShowing());
    Answers answers;
    try {
        K::Hide(controller, this->Record(answers));
        // ADD_FAILURE does not leave the test, so the answer and the state are still checked if
        // nothing was thrown.
        ADD_FAILURE() << "no error";
    } catch (const System::NotImplementedException& error) {
        EXPECT_EQ(error.Message(), K::hideError);
    }
    // The callback has received its Error even though the call ended in an exception.
    EXPECT_EQ(answers, Answers{Result::Error});
    // The controller counts as idle afterwards, although the ad was never closed on the network.
    EXPECT_FALSE(controller.IsShowing());
}

TEST_F(AdControllersTest, EntriesFollowTheOrderOfSuccessAndServicesWithoutAnEntryAreIgnored) {
    auto first = Network("first");
    auto second = Network("second");
    auto failing = Network("failing");
    // Both settings must come before Start, which initializes the networks: first then gives no
    // result yet, and failing reports a failure.
    first->HoldStart();
    failing->StartWith(Status::Failed);
    RewardedVideoController controller;
    Start(controller);
    int responds = 0;
    controller.OnAdRespond().Add(
        [&responds](AdModule, int, Result, std::string, std::string) { ++responds; });

    // Not started yet, or failed: their events are dropped.
    first->Rewarded().Load();
    failing->Rewarded().Load();
    EXPECT_EQ(responds, 0);
    EXPECT_TRUE(tracker->lines.empty());

    // first succeeds only now, after second did so during Start, so the entries are second, first,
    // the reverse of creation order.
    first->Report(Status::Success);
    second->Rewarded().Load();
    first->Rewarded().Load();
    // Only the loads after success count. The earlier load of first is not delivered late, which
    // would make 3.
    EXPECT_EQ(responds, 2);
    // An ASSERT, because the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(controller.AdvertisingServiceInfos().size(), 2u);
    EXPECT_EQ(controller.AdvertisingServiceInfos()[0]->advertisingService->ServiceName(), "second");
    EXPECT_EQ(controller.AdvertisingServiceInfos()[0]->unitId, "second-rewarded");
    EXPECT_EQ(controller.AdvertisingServiceInfos()[1]->advertisingService->ServiceName(), "first");

    // A later report of the failed service does not let it in.
    failing->Report(Status::Success);
    EXPECT_EQ(controller.AdvertisingServiceInfos().size(), 2u);

    // Both entries have an ad loaded, so the choice rests on entry order alone and second wins.
    controller.ShowVideo("shop", {});
    EXPECT_EQ(second->Rewarded().ShownPlacements(), std::vector<std::string>{"shop"});
    EXPECT_TRUE(first->Rewarded().ShownPlacements().empty());
    EXPECT_TRUE(failing->Rewarded().ShownPlacements().empty());
    for (const std::string& line : tracker->lines) EXPECT_EQ(line.find("failing"), std::string::npos) << line;
}

TEST_F(AdControllersTest, ImplementorEventsBecomeControllerEventsAndTrackerReports) {
    // The same steps run on both networks; the name "crosspromo" is what makes some tracker
    // reports disappear for the second.
    auto network = Network("net");
    auto crossPromo = Network("crosspromo");
    InterstitialController controller;
    Start(controller);
    std::vector<std::string> events;
    controller.OnAdRespond().Add([&events](AdModule m, int delay, Result r, std::string error,
                                           std::string id) {
        events.push_back(fmt::format("respond {} {} {} {} {}", ToString(m), delay, ToString(r), error, id));
    });
    controller.OnAdStarted().Add([&events](AdModule m, Result r, int, std::string, std::string id,
                                           std::string placement, ObjectMap data) {
        events.push_back(fmt::format("started {} {} {} {} {}", ToString(m), ToString(r), id, placement,
                                     data["network"].get<std::string>()));
    });
    controller.OnAdShow().Add(
        [&events](AdModule m, Result r, int, std::string, std::string id, std::string placement) {
            events.push_back(fmt::format("show {} {} {} {}", ToString(m), ToString(r), id, placement));
        });
    controller.OnAdClick().Add([&events](AdModule m, std::string id, std::string placement) {
        events.push_back(fmt::format("click {} {} {}", ToString(m), id, placement));
    });
    controller.OnAdHide().Add([&events](AdModule m, Result r, std::string, std::string id,
                                        std::string placement, std::string word, ObjectMap) {
        events.push_back(fmt::format("hide {} {} {} {} {}", ToString(m), ToString(r), id, placement, word));
    });

    for (const auto& service : {network, crossPromo}) {
        auto& module = service->Interstitial();
        module.Load();
        // The ad of net has been closed by the second pass, so the search moves on to crosspromo.
        controller.ShowInterstitial("AfterResult", {});
        // A click before the close changes the last word of the hide event from "watched" to
        // "clicked", while its result stays Skip.
        module.Click();
        module.PayImpression(0.25, "netX");
        // The test adds no listener for expiry, so this shows only in the tracker lines.
        module.Invoke_OnAdExpire(5, module.UnitId());
        module.Close();
    }
    // Templates for one network, with {0} standing for its name. The double space after Success is
    // an empty error text. They are chosen at run time, so fmt::runtime is needed to pass them as
    // formats.
    const std::vector<std::string> perService = {
        "respond Interstitial 0 Success  {0}-interstitial",
        "started Interstitial Success {0}-interstitial AfterResult fakenet",
        "show Interstitial Success {0}-interstitial AfterResult",
        "click Interstitial {0}-interstitial AfterResult",
        "hide Interstitial Skip {0}-interstitial AfterResult clicked"};
    std::vector<std::string> expected;
    for (const char* name : {"net", "crosspromo"})
        for (const std::string& line : perService) expected.push_back(fmt::format(fmt::runtime(line), name));
    EXPECT_EQ(events, expected);

    const std::string impression =
        "{\"network\":\"netX\",\"creo_id\":\"{0}-interstitial-creo\",\"revenue\":0.25}";
    auto impressionOf = [&impression](const char* name) {
        std::string text = impression;
        // The impression is JSON with braces of its own, which a formatting call would misread, so
        // the three characters of {0} are replaced by hand.
        text.replace(text.find("{0}"), 3, name);
        return fmt::format("impression {0} Interstitial network=netX impression={1} {0}-interstitial 0.25",
                           name, text);
    };
    // Unlike the controller events, which match for both networks, the tracker lines differ.
    // Closing the ad adds no line for either one.
    EXPECT_EQ(tracker->lines, (std::vector<std::string>{
                                  "requested net Interstitial net-interstitial",
                                  "respond net Interstitial 0 Success  net-interstitial",
                                  "availability net Interstitial true AfterResult ",
                                  "show net Interstitial Success 0  net-interstitial AfterResult",
                                  "click net Interstitial net-interstitial AfterResult",
                                  impressionOf("net"),
                                  "expire net Interstitial 5 net-interstitial",
                                  // the cross-promotion service: no respond, show or click reports
                                  "requested crosspromo Interstitial crosspromo-interstitial",
                                  "availability crosspromo Interstitial true AfterResult ",
                                  impressionOf("crosspromo"),
                                  "expire crosspromo Interstitial 5 crosspromo-interstitial",
                              }));
}

TEST_F(AdControllersTest, TheBannerIsShownOnceAndEveryRequestIsAnsweredOnce) {
    // The shows value counts calls over the whole case, including the one that sets up
    // showingBefore. "already showing" therefore expects 1: the setup call shows the banner, and
    // the tested request is answered Success without another call.
    struct Case {
        const char* name;
        int services;
        bool loaded;
        bool showingBefore;
        bool failDisplay;
        Answers answers;
        int shows;  // ShowBanner calls reaching the network
        bool showingAfter;
    } cases[] = {
        {"a loaded banner", 1, true, false, false, {Result::Success}, 1, true},
        {"already showing", 1, true, true, false, {Result::Success}, 1, true},
        {"no services", 0, true, false, false, {Result::NotAvailable}, 0, false},
        {"no banner loaded", 1, false, false, false, {Result::NotAvailable}, 0, false},
        {"display failure", 1, true, false, true, {Result::Error}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.clear();
        if (c.services > 0) Network("a");
        BannerController controller;
        Start(controller);
        if (c.services > 0) {
            auto& banner = services[0]->Banner();
            if (c.loaded) banner.Load();
            // Has to follow the load and precede FailNextShow, so that a failure set for the case
            // would hit the tested request and not this one.
            if (c.showingBefore) controller.ShowBanner("Default", {});
            if (c.failDisplay) banner.FailNextShow();
        }
        tracker->lines.clear();
        Answers answers;
        controller.ShowBanner("Default", Record(answers));
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(controller.IsShowing(), c.showingAfter);
        if (c.services > 0) {
            // A failed display still counts as a call that reached the network, so that case
            // expects 1 while the controller is not showing.
            EXPECT_EQ(services[0]->Banner().ShownPlacements().size(), static_cast<std::size_t>(c.shows));
        }
    }
}

TEST_F(AdControllersTest, HidingTheBannerRemovesItOnceAndAWaitingShowKeepsItsCallback) {
    auto a = Network("a");
    BannerController controller;
    Start(controller);
    auto& banner = a->Banner();
    std::vector<std::string> hides;
    controller.OnAdHide().Add([&hides](AdModule m, Result r, std::string, std::string, std::string placement,
                                       std::string word, ObjectMap) {
        hides.push_back(fmt::format("{} {} {} {}", ToString(m), ToString(r), placement, word));
    });

    Answers notShowing;
    // With no banner on screen there is nothing to remove: the answer is Success at once and the
    // network is not called.
    controller.HideBanner(Record(notShowing));
    EXPECT_EQ(notShowing, Answers{Result::Success});
    EXPECT_EQ(banner.HideCount(), 0);

    // The network answers the show later; a request in between is answered at once.
    banner.Load();
    // Holding the display leaves the show pending until Display is called, which opens a gap for a
    // second request.
    banner.HoldDisplay(true);
    Answers waiting;
    Answers meanwhile;
    controller.ShowBanner("Default", Record(waiting));
    // The second request is answered on its own and must neither replace nor trigger the callback
    // that is waiting. It does not reach the network either, as the single placement below shows.
    controller.ShowBanner("", Record(meanwhile));
    EXPECT_EQ(meanwhile, Answers{Result::Success});
    EXPECT_TRUE(waiting.empty());
    banner.Display();
    EXPECT_EQ(waiting, Answers{Result::Success});
    EXPECT_EQ(banner.ShownPlacements(), std::vector<std::string>{"Default"});

    Answers hidden;
    controller.HideBanner(Record(hidden));
    EXPECT_EQ(hidden, Answers{Result::Success});
    EXPECT_FALSE(controller.IsShowing());
    EXPECT_EQ(banner.HideCount(), 1);
    // One hide gives one event, which carries the placement "banner" and not the requested
    // "Default".
    EXPECT_EQ(hides, std::vector<std::string>{"Banner Success banner watched"});
    // Hiding must not answer the earlier show a second time.
    EXPECT_EQ(waiting, Answers{Result::Success});

    // A non-empty placement replaces the stored one; an empty one keeps it.
    banner.HoldDisplay(false);
    banner.Load();
    controller.ShowBanner("Top", {});
    controller.HideBanner({});
    banner.Load();
    controller.ShowBanner("", {});
    // "Default" is from the held show, the first "Top" was asked for by name, and the second comes
    // from the empty request using the stored placement.
    EXPECT_EQ(banner.ShownPlacements(), (std::vector<std::string>{"Default", "Top", "Top"}));
    EXPECT_EQ(controller.AdvertisingPlacement(), "Top");
}

TEST_F(AdControllersTest, TheBannerSearchAsksEachServiceInOrderAndReportsEachAnswer) {
    auto a = Network("a");
    auto b = Network("b");
    auto c = Network("c");
    BannerController controller;
    Start(controller);
    // Only a stays without a banner, so the search has to pass over one service before it finds
    // one.
    b->Banner().Load();
    c->Banner().Load();
    tracker->lines.clear();

    BannerController::ServiceInfoPtr found;
    EXPECT_TRUE(controller.IsBannerAvailable("Default", found));
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->advertisingService->ServiceName(), "b");
    // The search stops at the first yes: a reports false, b reports true, and c is not asked
    // although it is loaded. This differs from the full-screen request, which reports only the
    // deciding service.
    EXPECT_EQ(tracker->Of("availability"),
              (std::vector<std::string>{Availability("a", "Banner", false, "Default", ""),
                                        Availability("b", "Banner", true, "Default", "")}));
    // Turning off b and c leaves no service with a banner, so the search runs to the end and finds
    // nothing.
    b->Banner().IsBannerAvailable(false);
    c->Banner().IsBannerAvailable(false);
    BannerController::ServiceInfoPtr none;
    EXPECT_FALSE(controller.IsBannerAvailable("Default", none));
    EXPECT_EQ(none, nullptr);
}

}  // namespace
